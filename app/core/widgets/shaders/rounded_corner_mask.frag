#version 440
// Shows the source only inside a rectangle with round corners, with one pixel of soft edge.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;        // this item's size in pixels
    float cornerRadius;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec2 halfSize = 0.5 * size;
    float radius = min(cornerRadius, min(halfSize.x, halfSize.y));
    vec2 q = abs(qt_TexCoord0 * size - halfSize) - (halfSize - vec2(radius));
    // Signed distance to the rounded edge: negative inside, positive outside.
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    fragColor = texture(source, qt_TexCoord0) * clamp(0.5 - outside, 0.0, 1.0) * qt_Opacity;
}
