/*
 * Draws one texture with Cairo and saves it. The constructor scales user space from design units
 * to texture pixels, drawing code paints through cr(), and writeBmp or writePng store the surface.
 * writeBmp reads the ARGB32 pixels directly and turns coverage into a magenta key.
 */
#include "canvas.h"

#include <cstdint>
#include <vector>

#include "byte_file.h"

Canvas::Canvas(int textureWidth, int textureHeight, double designWidth, double designHeight)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, textureWidth, textureHeight)),
      context(cairo_create(surface)), designWidth(designWidth), designHeight(designHeight) {
    // Maps design units onto texture pixels; e.g. a 256 x 64 texture for a 320 x 128 design scales
    // by 0.8 across and 0.5 down.
    cairo_scale(context, textureWidth / designWidth, textureHeight / designHeight);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

bool Canvas::writeBmp(const std::string& path) const {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);

    // Texture widths are powers of two of at least 4, so rows need no padding.
    const uint32_t pixelBytes = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 3;
    std::vector<unsigned char> file;
    file.reserve(54 + pixelBytes);
    file.push_back('B');
    file.push_back('M');
    // File size is the 14-byte file header plus the 40-byte info header plus the pixels; e.g. 128
    // x 128 gives 54 + 49152 = 49206.
    putLittleEndian(file, 54 + pixelBytes, 4);
    putLittleEndian(file, 0, 4);
    putLittleEndian(file, 54, 4);
    putLittleEndian(file, 40, 4);
    putLittleEndian(file, static_cast<uint32_t>(width), 4);
    putLittleEndian(file, static_cast<uint32_t>(height), 4);
    // One plane and 24 bits per pixel, then compression 0 (none) and the pixel byte count.
    putLittleEndian(file, 1, 2);
    putLittleEndian(file, 24, 2);
    putLittleEndian(file, 0, 4);
    putLittleEndian(file, pixelBytes, 4);
    // Horizontal and vertical resolution, then zero palette colours and zero important colours.
    putLittleEndian(file, 2835, 4);
    putLittleEndian(file, 2835, 4);
    putLittleEndian(file, 0, 4);
    putLittleEndian(file, 0, 4);

    // BMP rows run bottom-up, so the last surface row goes first; rows are found by stride, which
    // may exceed width * 4.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Read as a native uint32, alpha is the top byte whatever the byte order.
            const uint32_t argb = row[x];
            const uint32_t alpha = argb >> 24;
            unsigned char red = 255, green = 0, blue = 255;
            // Texels under half coverage keep the magenta default.
            if (alpha >= 128) {
                // Cairo stores premultiplied colour; undo it.
                red = static_cast<unsigned char>(((argb >> 16) & 0xff) * 255 / alpha);
                green = static_cast<unsigned char>(((argb >> 8) & 0xff) * 255 / alpha);
                blue = static_cast<unsigned char>((argb & 0xff) * 255 / alpha);
                // An opaque texel that unpremultiplies to exact magenta is nudged off it so the
                // game does not treat it as transparent.
                if (red == 255 && green == 0 && blue == 255) {
                    red = 254;
                }
            }
            // BMP stores each pixel as blue, green, red.
            file.push_back(blue);
            file.push_back(green);
            file.push_back(red);
        }
    }

    return writeByteFile(path, file);
}

bool Canvas::writePng(const std::string& path) const {
    // Returns false on any Cairo error, without printing a message.
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}
