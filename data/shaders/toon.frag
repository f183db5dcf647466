#version 110
// Toon shading, fragment stage: the diffuse term of light 0 is cut into four
// flat bands, so the bunny reads as a cel-shaded cartoon beside the smoothly
// lit scenery. Colours come from the front material and light 0, as the
// fixed-function pipeline would take them.

varying vec3 eyeNormal;

void main() {
    // The mesh's averaged normals are shorter than 1 where faces disagree.
    vec3 normal = normalize(eyeNormal);
    // Light 0 is directional (w = 0): its position is the direction towards
    // the light, already in eye space.
    vec3 toLight = normalize(gl_LightSource[0].position.xyz);
    float diffuse = max(dot(normal, toLight), 0.0);

    // The game's light 0 has a strong ambient part, so the bands sit low
    // enough that the brightest still stand apart before clamping.
    float band = 0.2;
    if (diffuse > 0.9) {
        band = 1.0;
    } else if (diffuse > 0.55) {
        band = 0.7;
    } else if (diffuse > 0.25) {
        band = 0.45;
    }

    vec4 colour = gl_FrontLightModelProduct.sceneColor + gl_FrontLightProduct[0].ambient +
                  gl_FrontLightProduct[0].diffuse * band;
    gl_FragColor = vec4(clamp(colour.rgb, 0.0, 1.0), gl_FrontMaterial.diffuse.a);
}
