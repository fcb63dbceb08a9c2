#version 440
// The shadow of a rounded rectangle blurred by a Gaussian, worked out per pixel: across each row of the shape
// the blur has a closed form (a difference of two error functions); down the rows it is summed over a few
// rows around the pixel. One pass, no texture, and the same look as blurring the shape's picture.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 color;       // the shadow's colour, premultiplied (as Qt Quick passes colours)
    vec4 box;         // the shape in this item's pixels: x, y, width, height
    vec2 size;        // this item's size in pixels
    float cornerRadius;
    float sigma;      // the Gaussian's deviation in pixels
};

// Abramowitz and Stegun 7.1.27: within 5e-4 of erf everywhere, which is below one step of 8-bit alpha.
float erfApprox(float x)
{
    float s = sign(x);
    float a = abs(x);
    float t = 1.0 + (0.278393 + (0.230389 + 0.078108 * a * a) * a) * a;
    t *= t;
    return s - s / (t * t);
}

// How much of the shape's row at height y (relative to the shape's centre) the blur carries to x.
float rowCoverage(float x, float y, vec2 halfSize, float radius, float sigma)
{
    float inCorner = max(0.0, abs(y) - (halfSize.y - radius));
    float halfWidth = halfSize.x - radius + sqrt(max(0.0, radius * radius - inCorner * inCorner));
    float scale = 1.0 / (sqrt(2.0) * sigma);
    return 0.5 * (erfApprox((x + halfWidth) * scale) - erfApprox((x - halfWidth) * scale));
}

void main()
{
    vec2 halfSize = 0.5 * box.zw;
    vec2 p = qt_TexCoord0 * size - (box.xy + halfSize);
    float s = max(sigma, 0.25);
    float radius = min(cornerRadius, min(halfSize.x, halfSize.y));

    // Rows within three deviations of the pixel, clipped to the shape, weighed by the Gaussian.
    float low = max(p.y - 3.0 * s, -halfSize.y);
    float high = min(p.y + 3.0 * s, halfSize.y);
    float alpha = 0.0;
    if (high > low) {
        const int steps = 12;
        float rowStep = (high - low) / float(steps);
        for (int i = 0; i < steps; ++i) {
            float y = low + (float(i) + 0.5) * rowStep;
            float d = (p.y - y) / s;
            alpha += exp(-0.5 * d * d) * rowCoverage(p.x, y, halfSize, radius, s) * rowStep;
        }
        alpha /= sqrt(2.0 * 3.14159265) * s;
    }
    fragColor = color * clamp(alpha, 0.0, 1.0) * qt_Opacity;
}
