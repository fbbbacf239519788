// Title screens, main menu, intro, ending and credits (shader model 2.0 path).
// 1 text; 2 a stage picture on a quad; 3 the landscape under drifting cloud
// shadows; 4 the cloud layer; 5 a flat white quad (flash, selection bar).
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
parameter texture texture1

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

// The clouds' shadows cross the moor at half the speed of the clouds and on a
// larger scale, so the ground moves under the sky rather than with it.
pass 3
    sampler texture0 linear clamp
    sampler texture1 linear wrap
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
        vec3 land = texture(texture0, texCoord).rgb;
        float shade = texture(texture1, texCoord * 0.5 + vec2(texShiftX, texShiftY) * 0.5).a;
        outColour = vec4(land * (1.0 - 0.45 * shade), 1.0);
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
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        outColour = texture(texture0, texCoord + vec2(texShiftX, texShiftY));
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
