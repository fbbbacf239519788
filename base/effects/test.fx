// Passes the graphics tests draw with.
//   0 vertex colour
//   1 texture0 times vertex colour, alpha blended
//   2 unit quad placed by quadWidth/Height and quadShiftX/Y, coloured by
//     quadColorR/G/B and quadAlpha, alpha blended
//   3 texture0 with texShiftX/Y added, wrapping, no blending
//   4 texture0 plus texture1, added onto the target
parameter float halfWidth
parameter float halfHeight
parameter float inverseWidth
parameter float inverseHeight
parameter float quadWidth
parameter float quadHeight
parameter float quadShiftX
parameter float quadShiftY
parameter float quadAlpha
parameter float quadColorR
parameter float quadColorG
parameter float quadColorB
parameter float texShiftX
parameter float texShiftY
parameter texture texture0
parameter texture texture1

shared
vec4 pixelToClip(vec2 p)
{
    return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0);
}
end

technique technique0

pass 0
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
    vertex
    void main()
    {
        vec2 p = inPosition.xy * vec2(quadWidth, quadHeight) + vec2(quadShiftX, quadShiftY);
        gl_Position = pixelToClip(p);
    }
    end
    fragment
    void main()
    {
        outColour = vec4(quadColorR, quadColorG, quadColorB, quadAlpha);
    }
    end

pass 3
    sampler texture0 point wrap
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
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

pass 4
    blend one one
    sampler texture0 point clamp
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
        outColour = texture(texture0, texCoord) + texture(texture1, texCoord);
    }
    end
