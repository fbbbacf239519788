// Normal map tester: pass 1 text, pass 2 the image lit through its normal map
// by the pointer's light, and the bloom filter: pass 3 keeps the bright part
// of the scene at half size, pass 4 blurs it, pass 5 adds it to the scene.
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

// Brightness above which the bloom filter lets light through, and how
// strongly the blurred light is added back.
const float bloomThreshold = 0.6;
const float bloomStrength = 1.2;
end

technique technique0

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

// The image lit through its normal map.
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

// Bloom, stage one: the scene's bright part, drawn into a half-size target
// (the linear filter averages the four texels under each target pixel).
pass 3
    sampler texture0 linear clamp
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        vec3 c = texture(texture0, texCoord).rgb;
        outColour = vec4(max(c - vec3(bloomThreshold), 0.0) / (1.0 - bloomThreshold), 1.0);
    }
    end

// Bloom, stage two: a soft blur of the bright part, a 7 by 7 Gaussian
// spread over the half-size target's texels.
pass 4
    sampler texture0 linear clamp
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        // A half-size target's texel is two of the display's pixels.
        vec2 texel = vec2(2.0 * inverseWidth, 2.0 * inverseHeight) * 1.5;
        const float weights[4] = float[4](0.32, 0.24, 0.11, 0.03);
        vec3 sum = vec3(0.0);
        float total = 0.0;
        for (int y = -3; y <= 3; ++y)
        {
            for (int x = -3; x <= 3; ++x)
            {
                float w = weights[abs(x)] * weights[abs(y)];
                sum += texture(texture0, texCoord + vec2(float(x), float(y)) * texel).rgb * w;
                total += w;
            }
        }
        outColour = vec4(sum / total, 1.0);
    }
    end

// Bloom, stage three: the scene with the blurred light added, onto the back buffer.
pass 5
    sampler texture0 linear clamp
    sampler texture1 point clamp
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        vec3 scene = texture(texture1, texCoord).rgb;
        vec3 glow = texture(texture0, texCoord).rgb;
        outColour = vec4(min(scene + glow * bloomStrength, vec3(1.0)), 1.0);
    }
    end
