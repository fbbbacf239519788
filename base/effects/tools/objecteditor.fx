// Object editor: pass 0 particles and joints in their vertex colour, pass 1
// text, pass 2 the object's picture lit through its normal map by the pointer's light.
parameter float halfWidth
parameter float halfHeight
parameter float inverseWidth
parameter float inverseHeight
parameter float lightPos 2
parameter texture texture0
parameter texture texture1

shared
// Pixels (y down, origin top-left) to clip space.
vec4 pixelToClip(vec2 p)
{
    return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0);
}

// The tool sets only the light's position, so its colour, reach and the
// ambience are fixed here: a white light that reaches across most of the view.
const vec3 lightColour = vec3(1.0, 1.0, 1.0);
const float lightRange = 700.0;
const float ambience = 0.25;
// Height of the light above the picture, in pixels.
const float lightHeight = 160.0;

float falloff(float distance, float range)
{
    float d = distance / max(range, 0.001);
    return clamp(1.0 - d * d, 0.0, 1.0);
}

// A normal-map texel (RGB = (n + 1) / 2, y toward the image's bottom); no
// map bound reads as flat.
vec3 mapNormal(vec4 texel)
{
    vec3 n = texel.rgb * 2.0 - 1.0;
    if (dot(texel.rgb, texel.rgb) == 0.0 || n.z <= 0.0)
        return vec3(0.0, 0.0, 1.0);
    return normalize(n);
}

vec3 lit(vec3 n, vec2 p)
{
    vec3 toLight = vec3(lightPos[0] - p.x, lightPos[1] - p.y, lightHeight);
    float facing = max(dot(n, normalize(toLight)), 0.0);
    return vec3(ambience) + lightColour * facing * falloff(length(toLight.xy), lightRange);
}
end

technique technique0

// Markers and lines: the vertex colour.
pass 0
    blend srcAlpha invSrcAlpha
    vertex
    out vec4 colour;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        colour = inColour;
    }
    end
    fragment
    in vec4 colour;
    void main()
    {
        outColour = colour;
    }
    end

// Text: the font page times the vertex colour.
pass 1
    blend srcAlpha invSrcAlpha
    sampler texture0 point clamp
    vertex
    out vec4 colour;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        colour = inColour;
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

// The picture: surface map lit through its normal map.
pass 2
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    sampler texture1 linear clamp
    vertex
    out vec4 colour;
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        colour = inColour;
        pixel = inPosition.xy;
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec4 colour;
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        vec4 surface = texture(texture0, texCoord) * colour;
        vec3 n = mapNormal(texture(texture1, texCoord));
        outColour = vec4(surface.rgb * lit(n, pixel), surface.a);
    }
    end
