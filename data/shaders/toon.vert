#version 110
// Toon shading, vertex stage: passes the eye-space normal on, so the
// fragment stage can choose a band of light per pixel.

varying vec3 eyeNormal;

void main() {
    eyeNormal = gl_NormalMatrix * gl_Normal;
    gl_Position = ftransform();
}
