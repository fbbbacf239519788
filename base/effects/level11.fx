// The playable levels' effect for pixel shader 1.1 hardware: the 2.0
// switches are off there, so only the passes of the plain chain are here:
//  0 nothing (the empty scene of setup)
//  1 texture0 x vertex colour, alpha blended: copies, text
//  2 level content in colour     9 projectiles in colour
// 15, 16 particles normal and additive
// 21 cursor   22 powerups   29 water   30 flat quad   31 textured quad

parameter float halfWidth
parameter float halfHeight
parameter float inverseWidth
parameter float inverseHeight
parameter float quadAlpha
parameter float quadWidth
parameter float quadHeight
parameter float quadShiftX
parameter float quadShiftY
parameter float quadColorR
parameter float quadColorG
parameter float quadColorB
parameter float cursorTargetX
parameter float cursorTargetY
parameter float particleRadius
parameter float particleRotation
parameter float powerupAlpha
parameter float powerupX
parameter float powerupY
parameter float waterDistortTime
parameter float waterShiftHoriz
parameter float waterShiftVert
parameter float particleCenter 2
parameter float cursorColor 3
parameter float particleColor 4
parameter float waterColor 4
parameter texture texture0

shared
// Pixels (y down, origin top-left) to clip space.
vec4 pixelToClip(vec2 p)
{
    return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0);
}

// The unit quad (-1..1) turned, scaled by the radius and placed at the
// centre. A group drawn in one call sends finished corners with the
// identity here (centre 0, radius 1, rotation 0).
vec2 particlePixel(vec2 corner)
{
    float c = cos(particleRotation);
    float s = sin(particleRotation);
    vec2 scaled = corner * particleRadius;
    return vec2(particleCenter[0], particleCenter[1]) + vec2(scaled.x * c - scaled.y * s, scaled.x * s + scaled.y * c);
}

vec4 particleTint()
{
    return vec4(particleColor[0], particleColor[1], particleColor[2], particleColor[3]);
}

// Unit quads placed and sized by the quad parameters (fades, icons).
vec2 quadPixel(vec2 corner)
{
    return corner * vec2(quadWidth, quadHeight) + vec2(quadShiftX, quadShiftY);
}

// The water plane covers the screen from the water line down.
vec2 waterPixel(vec2 corner)
{
    return vec2(corner.x / inverseWidth, waterShiftVert + corner.y * (1.0 / inverseHeight - waterShiftVert));
}

// The drifting water map under the pixel, tinted; no ripple on this hardware.
vec3 waterSurface(sampler2D map, vec2 uv)
{
    vec3 colour = vec3(waterColor[0], waterColor[1], waterColor[2]);
    return texture(map, uv + vec2(waterShiftHoriz, 0.0)).rgb * colour;
}
end

technique technique0

pass 0
    blend zero one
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

pass 2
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

pass 9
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

pass 15
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out vec4 colour;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(particlePixel(inPosition.xy));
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

pass 16
    blend srcAlpha one
    sampler texture0 linear clamp
    vertex
    out vec4 colour;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(particlePixel(inPosition.xy));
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

pass 21
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out vec4 colour;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy + vec2(cursorTargetX, cursorTargetY));
        colour = inColour * vec4(cursorColor[0], cursorColor[1], cursorColor[2], 1.0);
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

pass 22
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out vec4 colour;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy + vec2(powerupX, powerupY));
        colour = inColour * vec4(1.0, 1.0, 1.0, powerupAlpha);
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

pass 29
    blend srcAlpha invSrcAlpha
    sampler texture0 linear wrap
    vertex
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(waterPixel(inPosition.xy));
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(waterSurface(texture0, texCoord), 0.9);
    }
    end

pass 30
    blend srcAlpha invSrcAlpha
    vertex
    out vec4 colour;
    void main()
    {
        gl_Position = pixelToClip(quadPixel(inPosition.xy));
        colour = inColour * vec4(quadColorR, quadColorG, quadColorB, quadAlpha);
    }
    end
    fragment
    in vec4 colour;
    void main()
    {
        outColour = colour;
    }
    end

pass 31
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out vec4 colour;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(quadPixel(inPosition.xy));
        colour = inColour * vec4(quadColorR, quadColorG, quadColorB, quadAlpha);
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
