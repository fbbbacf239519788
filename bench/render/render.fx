// The passes of the render benchmark: the kinds of pass a level frame draws.
parameter float halfWidth
parameter float halfHeight
parameter float texelX
parameter float texelY
parameter float lightPos 2
parameter float lightRange
parameter float lightColor 3
parameter float patternKind
parameter texture texture0
parameter texture texture1
parameter texture texture2

shared
// Pixels (y down) to clip space.
vec4 pixelToClip(vec3 p) { return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0); }
end

technique technique0

// 0: a procedural picture (patternKind 0) or normal map (1) for the tiles.
pass 0
blend off
vertex
out vec2 uv;
void main() { gl_Position = pixelToClip(inPosition); uv = inTexCoord; }
end
fragment
in vec2 uv;
void main()
{
    vec2 cell = floor(uv * 8.0);
    float checker = mod(cell.x + cell.y, 2.0);
    float ripple = 0.5 + 0.5 * sin(uv.x * 40.0) * cos(uv.y * 33.0);
    if (patternKind < 0.5)
        outColour = vec4(0.3 + 0.4 * checker, 0.4 * ripple + 0.2, 0.5, 1.0);
    else
        outColour = vec4(normalize(vec3(ripple - 0.5, checker - 0.5, 1.0)) * 0.5 + 0.5, 1.0);
}
end

// 1: texture0 times the vertex colour, alpha blended.
pass 1
blend srcAlpha invSrcAlpha
sampler texture0 linear clamp
vertex
out vec2 uv;
out vec4 colour;
void main() { gl_Position = pixelToClip(inPosition); uv = inTexCoord; colour = inColour; }
end
fragment
in vec2 uv;
in vec4 colour;
void main() { outColour = texture(texture0, uv) * colour; }
end

// 2: flat vertex colour (silhouettes).
pass 2
blend srcAlpha invSrcAlpha
vertex
out vec4 colour;
void main() { gl_Position = pixelToClip(inPosition); colour = inColour; }
end
fragment
in vec4 colour;
void main() { outColour = colour; }
end

// 3: nine-tap blur of texture0 along (texelX, texelY).
pass 3
blend off
sampler texture0 linear clamp
vertex
out vec2 uv;
void main() { gl_Position = pixelToClip(inPosition); uv = inTexCoord; }
end
fragment
in vec2 uv;
void main()
{
    const float weights[5] = float[5](0.227, 0.195, 0.122, 0.054, 0.016);
    vec2 step = vec2(texelX, texelY);
    vec4 sum = texture(texture0, uv) * weights[0];
    for (int i = 1; i < 5; ++i)
        sum += (texture(texture0, uv + step * float(i)) + texture(texture0, uv - step * float(i))) * weights[i];
    outColour = sum;
}
end

// 4: a point light through the normal map (texture0) over the picture
// (texture1), added into the light buffer.
pass 4
blend one one
sampler texture0 point clamp
sampler texture1 point clamp
vertex
out vec2 screen;
out vec2 pixel;
void main()
{
    gl_Position = pixelToClip(inPosition);
    pixel = inPosition.xy;
    screen = inPosition.xy / vec2(2.0 * halfWidth, 2.0 * halfHeight);
}
end
fragment
in vec2 screen;
in vec2 pixel;
void main()
{
    vec3 normal = normalize(texture(texture0, screen).xyz * 2.0 - 1.0);
    vec3 toLight = vec3(vec2(lightPos[0], lightPos[1]) - pixel, 60.0);
    float distance = length(toLight);
    float falloff = clamp(1.0 - distance / lightRange, 0.0, 1.0);
    float lambert = max(dot(normal, toLight / distance), 0.0);
    vec3 light = vec3(lightColor[0], lightColor[1], lightColor[2]) * lambert * falloff;
    outColour = vec4(light * texture(texture1, screen).rgb, 1.0);
}
end

// 5: picture (texture0) times light (texture1), darkened by the shadow (texture2).
pass 5
blend off
sampler texture0 point clamp
sampler texture1 point clamp
sampler texture2 linear clamp
vertex
out vec2 uv;
void main() { gl_Position = pixelToClip(inPosition); uv = inTexCoord; }
end
fragment
in vec2 uv;
void main()
{
    vec3 lit = texture(texture0, uv).rgb * (0.25 + texture(texture1, uv).rgb);
    outColour = vec4(lit * (1.0 - 0.5 * texture(texture2, uv).a), 1.0);
}
end

// 6: bright pass.
pass 6
blend off
sampler texture0 linear clamp
vertex
out vec2 uv;
void main() { gl_Position = pixelToClip(inPosition); uv = inTexCoord; }
end
fragment
in vec2 uv;
void main() { outColour = vec4(max(texture(texture0, uv).rgb - 0.8, 0.0), 1.0); }
end

// 7: composite of the picture (texture0) and its bloom (texture1).
pass 7
blend off
sampler texture0 point clamp
sampler texture1 linear clamp
vertex
out vec2 uv;
void main() { gl_Position = pixelToClip(inPosition); uv = inTexCoord; }
end
fragment
in vec2 uv;
void main() { outColour = vec4(texture(texture0, uv).rgb + texture(texture1, uv).rgb, 1.0); }
end

// 8: texture0 times the vertex colour, added (particles).
pass 8
blend srcAlpha one
sampler texture0 linear clamp
vertex
out vec2 uv;
out vec4 colour;
void main() { gl_Position = pixelToClip(inPosition); uv = inTexCoord; colour = inColour; }
end
fragment
in vec2 uv;
in vec4 colour;
void main() { outColour = texture(texture0, uv) * colour; }
end
