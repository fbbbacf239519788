// The actor creator's effect:
//  0 vertex colour: the white backdrop and the selector marks
//  1 text
//  2 the preview figure: texture0 (the body map) lit through texture1 (its
//    normal map) by a light at lightPos, the mouse pointer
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

// Height of the light above the picture, in pixels: low enough that the
// normal map shows its relief.
const float lightHeight = 160.0;

// Some light everywhere, so the figure never goes black away from the pointer.
const float ambient = 0.45;

// The screen directions in which texture u and v grow at this pixel, so a
// stretched or mirrored figure lights its normal map the right way round
// ([dp/du dp/dv] is the inverse of [duv/dx duv/dy]: its adjugate, with the
// determinant's sign).
mat2 textureAxes(vec2 dux, vec2 duy)
{
    float det = dux.x * duy.y - duy.x * dux.y;
    if (abs(det) < 1e-12)
        return mat2(1.0);
    float s = sign(det);
    vec2 alongU = normalize(vec2(duy.y, -dux.y) * s);
    vec2 alongV = normalize(vec2(-duy.x, dux.x) * s);
    return mat2(alongU, alongV);
}

// A normal-map texel (RGB = (n + 1) / 2, x toward the image's right, y
// toward its bottom) in screen space; an empty texel reads as flat.
vec3 screenNormal(vec4 texel, mat2 axes)
{
    vec3 n = texel.rgb * 2.0 - 1.0;
    if (dot(texel.rgb, texel.rgb) == 0.0 || n.z <= 0.0)
        return vec3(0.0, 0.0, 1.0);
    return normalize(vec3(axes * n.xy, n.z));
}
end

technique technique0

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
    sampler texture1 linear clamp
    vertex
    out vec4 colour;
    out vec2 texCoord;
    out vec2 pixel;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        colour = inColour;
        texCoord = inTexCoord;
        pixel = inPosition.xy;
    }
    end
    fragment
    in vec4 colour;
    in vec2 texCoord;
    in vec2 pixel;
    void main()
    {
        vec4 body = texture(texture0, texCoord) * colour;
        vec3 n = screenNormal(texture(texture1, texCoord), textureAxes(dFdx(texCoord), dFdy(texCoord)));
        vec3 toLight = normalize(vec3(lightPos[0] - pixel.x, lightPos[1] - pixel.y, lightHeight));
        float light = ambient + (1.0 - ambient) * max(dot(n, toLight), 0.0);
        outColour = vec4(body.rgb * light, body.a);
    }
    end
