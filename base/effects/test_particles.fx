// The particle passes on their own, for the particle tests and benchmark:
// 0 normal, 1 additive, and 2 and 3 the same again for the second render
// variant (the level draws that one into its light buffer).
parameter float halfWidth
parameter float halfHeight
parameter float inverseWidth
parameter float inverseHeight
parameter float particleCenter 2
parameter float particleRadius
parameter float particleRotation
parameter float particleGroupCenter 2
parameter float particleGroupRadius
parameter float particleColor 4
parameter texture texture0

shared
// Pixels, y down from the top-left corner, to clip space.
vec4 pixelToClip(vec2 p)
{
    return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0);
}

// The unit quad turned by the rotation, scaled by the radius and placed at
// the centre; a group drawn in one call sends finished corners and the
// identity (centre 0, radius 1, rotation 0), its colours in the vertices.
vec4 particlePosition(vec2 corner)
{
    float c = cos(particleRotation);
    float s = sin(particleRotation);
    vec2 scaled = corner * particleRadius;
    vec2 turned = vec2(scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c);
    return pixelToClip(vec2(particleCenter[0], particleCenter[1]) + turned);
}

vec4 particleTint()
{
    return vec4(particleColor[0], particleColor[1], particleColor[2], particleColor[3]);
}
end

technique technique0

pass 0
blend srcAlpha invSrcAlpha
sampler texture0 linear clamp
vertex
out vec4 colour;
out vec2 texCoord;
void main()
{
    gl_Position = particlePosition(inPosition.xy);
    colour = inColour * particleTint();
    texCoord = inTexCoord;
}
end
fragment
in vec4 colour;
in vec2 texCoord;
void main()
{
    outColour = texture(texture0, texCoord) * colour;
}
end

pass 1
blend srcAlpha one
sampler texture0 linear clamp
vertex
out vec4 colour;
out vec2 texCoord;
void main()
{
    gl_Position = particlePosition(inPosition.xy);
    colour = inColour * particleTint();
    texCoord = inTexCoord;
}
end
fragment
in vec4 colour;
in vec2 texCoord;
void main()
{
    outColour = texture(texture0, texCoord) * colour;
}
end

pass 2
blend srcAlpha invSrcAlpha
sampler texture0 linear clamp
vertex
out vec4 colour;
out vec2 texCoord;
void main()
{
    gl_Position = particlePosition(inPosition.xy);
    colour = inColour * particleTint();
    texCoord = inTexCoord;
}
end
fragment
in vec4 colour;
in vec2 texCoord;
void main()
{
    outColour = texture(texture0, texCoord) * colour;
}
end

pass 3
blend srcAlpha one
sampler texture0 linear clamp
vertex
out vec4 colour;
out vec2 texCoord;
void main()
{
    gl_Position = particlePosition(inPosition.xy);
    colour = inColour * particleTint();
    texCoord = inTexCoord;
}
end
fragment
in vec4 colour;
in vec2 texCoord;
void main()
{
    outColour = texture(texture0, texCoord) * colour;
}
end
