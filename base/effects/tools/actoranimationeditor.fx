// The actor animation editor's effect:
//  0 the figure: texture0 (the body map) x vertex colour
//  1 vertex colour: the play area, the timeline and the particle markers
//  2 text
parameter float halfWidth
parameter float halfHeight
parameter float inverseWidth
parameter float inverseHeight
parameter texture texture0

shared
// Pixels (y down, origin top-left) to clip space.
vec4 pixelToClip(vec2 p)
{
    return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0);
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

pass 1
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

pass 2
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
