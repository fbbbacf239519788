// Title screens, main menu, intro, ending and credits (shader model 1.1 path):
// the same passes with one texture read each, so the landscape goes without
// its cloud shadows.
parameter float halfWidth
parameter float halfHeight
parameter float inverseWidth
parameter float inverseHeight
parameter float quadWidth
parameter float quadHeight
parameter float quadShiftX
parameter float quadShiftY
parameter float quadAlpha
parameter float texShiftX
parameter float texShiftY
parameter texture texture0

shared
// Pixels (y down, origin top-left) to clip space.
vec4 pixelToClip(vec2 p)
{
    return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0);
}

// The unit-square mesh placed and sized in pixels.
vec4 placeQuad(vec2 corner)
{
    return pixelToClip(corner * vec2(quadWidth, quadHeight) + vec2(quadShiftX, quadShiftY));
}
end

technique technique0

// Nothing is drawn with pass 0; it keeps the numbering of the other effects.
pass 0
    vertex
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
    }
    end
    fragment
    void main()
    {
        outColour = vec4(0.0);
    }
    end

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

pass 2
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = placeQuad(inPosition.xy);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(texture(texture0, texCoord).rgb, quadAlpha);
    }
    end

pass 3
    sampler texture0 linear clamp
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = placeQuad(inPosition.xy);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(texture(texture0, texCoord).rgb, 1.0);
    }
    end

pass 4
    blend srcAlpha invSrcAlpha
    sampler texture0 linear wrap
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = placeQuad(inPosition.xy);
        texCoord = inTexCoord + vec2(texShiftX, texShiftY);
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        outColour = texture(texture0, texCoord);
    }
    end

pass 5
    blend srcAlpha invSrcAlpha
    vertex
    void main()
    {
        gl_Position = placeQuad(inPosition.xy);
    }
    end
    fragment
    void main()
    {
        outColour = vec4(1.0, 1.0, 1.0, quadAlpha);
    }
    end
