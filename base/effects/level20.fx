// The playable levels' effect for pixel shader 2.0 hardware. Pass by pass:
//  0 nothing (the empty scene of setup)
//  1 texture0 x vertex colour, alpha blended: copies, the motion blend, text
//  2 level content in colour              3 silhouettes into the shadow target
//  4, 5 shadow blur across, then down      6 bright pass with the bloom blur across
//  7 bloom blur down                       8 bloom added onto the final picture
//  9 projectiles in colour                10 water with reflections
// 11 content into the light buffer with normal maps, 24 without them
// 12 projectiles into the light buffer    13 light quads added to the light buffer
// 14 drawn picture times the light buffer
// 15, 16 particles normal and additive; 17, 18 the same into the light buffer
//        with normal maps, 25, 26 without them
// 19 shockwave rings into the distortion buffer
// 20 the picture displaced through the distortion buffer
// 21 cursor   22 powerups in colour and as shadows   23 powerups into the light buffer
// 27 unused   28 water without reflections   29 water without lighting
// 30 flat quad   31 textured quad
// Pieces' pictures are read clamped: wrapped, a sprite's bottom row would
// bleed into its clear top row as a line. Only the water map wraps.
// Colours are straight alpha. The light buffer holds half the light that
// falls on each pixel, so a lit surface can show up to twice as bright as
// its own picture.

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
parameter float ambience
parameter float bloomHighlights
parameter float bloomLimit
parameter float cursorTargetX
parameter float cursorTargetY
parameter float distortionScale
parameter float lightRange
parameter float lightMeshRange
parameter float particleRadius
parameter float particleRotation
parameter float powerupAlpha
parameter float powerupX
parameter float powerupY
parameter float shockwaveAlpha
parameter float shockwaveDistortionFadePercentage
parameter float shockwaveInnerRadius
parameter float shockwaveOuterRadius
parameter float shockwaveUseRadiusScale
parameter float waterAmbience
parameter float waterDistortTime
parameter float waterShiftHoriz
parameter float waterShiftVert
parameter float lightPos 2
parameter float lightMeshPos 2
parameter float particleCenter 2
parameter float shockwavePosition 2
parameter float cursorColor 3
parameter float lightColor 4
parameter float lightMeshColor 4
parameter float particleColor 4
parameter float waterColor 4
parameter texture texture0
parameter texture texture1
parameter texture texture2

shared
// Pixels (y down, origin top-left) to clip space.
vec4 pixelToClip(vec2 p)
{
    return vec4(p.x / halfWidth - 1.0, 1.0 - p.y / halfHeight, 0.0, 1.0);
}

// Height of the lights above the picture, in pixels: low enough that the
// normal maps show their relief, high enough that the light spreads.
const float lightHeight = 160.0;

// What the light buffer holds of the light: written times this, read divided by it.
const float lightStored = 0.5;

// The ambient light of the night: cold blue-grey moonlight.
const vec3 moonlight = vec3(0.8, 0.9, 1.2);

// Light that reaches a point: full at the light, nothing at its range,
// most of it held well out toward the range.
float falloff(float distance, float range)
{
    float d = distance / max(range, 0.001);
    return clamp(1.0 - d * d, 0.0, 1.0);
}

// Ambient plus the main light on a surface of normal n (screen space, y
// down, z toward the viewer) at pixel p.
vec3 litByMainLight(vec3 n, vec2 p)
{
    vec3 toLight = vec3(lightPos[0] - p.x, lightPos[1] - p.y, lightHeight);
    float facing = max(dot(n, normalize(toLight)), 0.0);
    vec3 colour = vec3(lightColor[0], lightColor[1], lightColor[2]);
    return ambience * moonlight + colour * facing * falloff(length(toLight.xy), lightRange);
}

// The screen directions in which texture u and v grow at this pixel, from
// how uv changes between neighbouring pixels; turned and mirrored meshes
// thereby light their normal maps the right way round. Screen position
// moves one pixel per pixel, so [dp/du dp/dv] is the inverse of
// [duv/dx duv/dy]: its adjugate, with the determinant's sign.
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

// Derivatives exist only in fragment stages, so this is a macro: the
// vertex stages, which see this code too, never expand it.
#define textureAxesAt(uv) textureAxes(dFdx(uv), dFdy(uv))

// A normal-map texel (RGB = (n + 1) / 2, x toward the image's right, y
// toward its bottom) in screen space; no map bound reads as flat.
vec3 screenNormal(vec4 texel, mat2 axes)
{
    vec3 n = texel.rgb * 2.0 - 1.0;
    if (dot(texel.rgb, texel.rgb) == 0.0 || n.z <= 0.0)
        return vec3(0.0, 0.0, 1.0);
    return normalize(vec3(axes * n.xy, n.z));
}

// A particle sprite read as a small ball: its normal at the pixel.
vec3 spriteNormal(vec2 uv, mat2 axes)
{
    vec2 local = uv * 2.0 - 1.0;
    float r2 = min(dot(local, local), 1.0);
    return normalize(vec3(axes * local, sqrt(1.0 - r2)));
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

// A soft blur along one axis in three linear fetches: each side fetch
// lies between two texels and takes both, so five texels are covered.
// The weights sum to 1, so blurring moves light around without adding or
// losing any.
vec4 blur(sampler2D t, vec2 uv, vec2 step)
{
    vec4 sum = texture(t, uv) * 0.30;
    sum += texture(t, uv + step * 1.5) * 0.35;
    sum += texture(t, uv - step * 1.5) * 0.35;
    return sum;
}

// What lies above the bloom limit, raised by the highlights.
vec3 bright(vec3 c)
{
    return max(c - vec3(bloomLimit), 0.0) * bloomHighlights;
}

vec4 brightBlur(sampler2D t, vec2 uv, vec2 step)
{
    vec3 sum = bright(texture(t, uv).rgb) * 0.30;
    sum += bright(texture(t, uv + step * 1.5).rgb) * 0.35;
    sum += bright(texture(t, uv - step * 1.5).rgb) * 0.35;
    return vec4(sum, 1.0);
}

// The water plane covers the screen from the water line down.
vec2 waterPixel(vec2 corner)
{
    return vec2(corner.x / inverseWidth, waterShiftVert + corner.y * (1.0 / inverseHeight - waterShiftVert));
}

// The drifting, rippling water map under the pixel.
vec3 waterSurface(sampler2D map, vec2 uv, vec2 p)
{
    vec2 ripple = vec2(sin(p.y * 0.09 + waterDistortTime * 2.0), cos(p.x * 0.05 + waterDistortTime)) * 0.01;
    vec3 colour = vec3(waterColor[0], waterColor[1], waterColor[2]);
    return texture(map, uv + vec2(waterShiftHoriz, 0.0) + ripple).rgb * colour;
}

// Where the scene above the water line is seen mirrored at this pixel, as
// texture coordinates, with a ripple that grows with depth.
vec2 reflectedAt(vec2 p)
{
    float depth = p.y - waterShiftVert;
    float wobble = sin(p.y * 0.25 + waterDistortTime * 3.0) * (1.0 + depth * 0.03);
    vec2 mirrored = vec2(p.x + wobble, waterShiftVert - depth);
    return clamp(mirrored * vec2(inverseWidth, inverseHeight), vec2(0.0), vec2(1.0));
}

// How much of the reflection shows: most at the water line.
float reflectivity(vec2 p)
{
    return 0.6 * clamp(1.0 - (p.y - waterShiftVert) / 300.0, 0.3, 1.0);
}

// Mid grey in an 8-bit target: no displacement.
const float noShift = 127.0 / 255.0;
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

// Silhouettes, pushed away from the main light so they fall on the
// background behind. Overlaps keep the darker shadow, never add up.
pass 3
    blend one one
    blendOp max
    sampler texture0 linear clamp
    vertex
    out float alpha;
    out vec2 texCoord;
    void main()
    {
        vec2 away = inPosition.xy - vec2(lightPos[0], lightPos[1]);
        float reach = length(away);
        vec2 shift = reach > 0.0 ? away / reach * min(reach * 0.06, 24.0) : vec2(0.0);
        gl_Position = pixelToClip(inPosition.xy + shift);
        alpha = inColour.a;
        texCoord = inTexCoord;
    }
    end
    fragment
    in float alpha;
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(0.0, 0.0, 0.0, texture(texture0, texCoord).a * alpha * 0.6);
    }
    end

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
        outColour = blur(texture0, texCoord, vec2(1.0 / float(textureSize(texture0, 0).x), 0.0));
    }
    end

pass 5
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
        outColour = blur(texture0, texCoord, vec2(0.0, 1.0 / float(textureSize(texture0, 0).y)));
    }
    end

// The final picture into the smaller blur target: the taps are one target
// pixel apart, so the blur is as wide there as the one that follows.
pass 6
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
        outColour = brightBlur(texture0, texCoord, vec2(abs(dFdx(texCoord.x)), 0.0));
    }
    end

pass 7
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
        outColour = blur(texture0, texCoord, vec2(0.0, 1.0 / float(textureSize(texture0, 0).y)));
    }
    end

// The blurred highlights (texture0) added onto the final picture by
// blending: the pass never samples texture1, the target it draws into, so
// it reads neither its own output nor a copy. The sum saturates at 1.
pass 8
    blend one one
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
        outColour = vec4(texture(texture0, texCoord).rgb, 0.0);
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

// texture0 the water map, texture1 the final picture, texture2 the light
// buffer: the water is lit by the light of the scene it mirrors.
pass 10
    sampler texture0 linear wrap
    sampler texture1 linear clamp
    sampler texture2 linear clamp
    vertex
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        pixel = waterPixel(inPosition.xy);
        gl_Position = pixelToClip(pixel);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        vec2 mirror = reflectedAt(pixel);
        vec3 light = vec3(waterAmbience) + texture(texture2, mirror).rgb / lightStored;
        vec3 body = waterSurface(texture0, texCoord, pixel) * min(light, 1.0);
        outColour = vec4(mix(body, texture(texture1, mirror).rgb, reflectivity(pixel)), 1.0);
    }
    end

pass 11
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    sampler texture1 linear clamp
    vertex
    out float alpha;
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        alpha = inColour.a;
        pixel = inPosition.xy;
        texCoord = inTexCoord;
    }
    end
    fragment
    in float alpha;
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        vec3 n = screenNormal(texture(texture1, texCoord), textureAxesAt(texCoord));
        outColour = vec4(litByMainLight(n, pixel) * lightStored, texture(texture0, texCoord).a * alpha);
    }
    end

// Projectiles burn: they show as their own picture, whatever light there is.
pass 12
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out float alpha;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        alpha = inColour.a;
        texCoord = inTexCoord;
    }
    end
    fragment
    in float alpha;
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(vec3(lightStored), texture(texture0, texCoord).a * alpha);
    }
    end

// The light quad (-1..1) spans the light's range around its position.
pass 13
    blend one one
    vertex
    out vec2 pixel;
    void main()
    {
        pixel = vec2(lightMeshPos[0], lightMeshPos[1]) + inPosition.xy * lightMeshRange;
        gl_Position = pixelToClip(pixel);
    }
    end
    fragment
    in vec2 pixel;
    void main()
    {
        float d = length(pixel - vec2(lightMeshPos[0], lightMeshPos[1]));
        vec3 colour = vec3(lightMeshColor[0], lightMeshColor[1], lightMeshColor[2]);
        outColour = vec4(colour * falloff(d, lightMeshRange) * lightStored, 0.0);
    }
    end

pass 14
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
        outColour = vec4(texture(texture0, texCoord).rgb * texture(texture1, texCoord).rgb / lightStored, 1.0);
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

// Smoke, blood and splashes hold the light that falls on them, as balls.
pass 17
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out float alpha;
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        pixel = particlePixel(inPosition.xy);
        gl_Position = pixelToClip(pixel);
        alpha = inColour.a * particleTint().a;
        texCoord = inTexCoord;
    }
    end
    fragment
    in float alpha;
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(litByMainLight(spriteNormal(texCoord, textureAxesAt(texCoord)), pixel) * lightStored,
                         texture(texture0, texCoord).a * alpha);
    }
    end

// Fire gives light: it adds its colour to the light buffer.
pass 18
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
        vec4 glow = texture(texture0, texCoord) * colour;
        outColour = vec4(glow.rgb * lightStored, glow.a);
    }
    end

// The ring's inner vertices are opaque white, its outer ones transparent:
// their alpha says which radius a vertex sits on. The buffer holds the
// outward push, 127 being none.
pass 19
    blend srcAlpha invSrcAlpha
    vertex
    out float across;
    out vec2 outward;
    void main()
    {
        float radius = mix(shockwaveOuterRadius, shockwaveInnerRadius, inColour.a);
        gl_Position = pixelToClip(vec2(shockwavePosition[0], shockwavePosition[1]) + inPosition.xy * radius);
        across = inColour.a;
        outward = inPosition.xy;
    }
    end
    fragment
    in float across;
    in vec2 outward;
    void main()
    {
        // Strongest inside the band, fading out over the fade share of it at both edges.
        float edge = max(shockwaveDistortionFadePercentage * 0.5, 0.001);
        float strength = clamp(min(across, 1.0 - across) / edge, 0.0, 1.0);
        vec2 push = normalize(outward + vec2(1e-6)) * min(0.08 * shockwaveUseRadiusScale, 0.3);
        outColour = vec4(vec2(noShift) + push, noShift, strength * shockwaveAlpha);
    }
    end

// texture0 the picture, texture1 the distortion buffer. The buffer is as
// large as the screen and read at its texels' centres, so it needs no
// filtering.
pass 20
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
        vec2 shift = (texture(texture1, texCoord).rg - vec2(noShift)) * distortionScale;
        outColour = vec4(texture(texture0, texCoord - shift * vec2(inverseWidth, inverseHeight)).rgb, 1.0);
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

// Lit flat: texture1 may be any target here, so it is never read.
pass 23
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out float alpha;
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        pixel = inPosition.xy + vec2(powerupX, powerupY);
        gl_Position = pixelToClip(pixel);
        alpha = inColour.a * powerupAlpha;
        texCoord = inTexCoord;
    }
    end
    fragment
    in float alpha;
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(litByMainLight(vec3(0.0, 0.0, 1.0), pixel) * lightStored, texture(texture0, texCoord).a * alpha);
    }
    end

// Lit flat: texture1 may be any target here, so it is never read.
pass 24
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out float alpha;
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        gl_Position = pixelToClip(inPosition.xy);
        alpha = inColour.a;
        pixel = inPosition.xy;
        texCoord = inTexCoord;
    }
    end
    fragment
    in float alpha;
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(litByMainLight(vec3(0.0, 0.0, 1.0), pixel) * lightStored, texture(texture0, texCoord).a * alpha);
    }
    end

pass 25
    blend srcAlpha invSrcAlpha
    sampler texture0 linear clamp
    vertex
    out float alpha;
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        pixel = particlePixel(inPosition.xy);
        gl_Position = pixelToClip(pixel);
        alpha = inColour.a * particleTint().a;
        texCoord = inTexCoord;
    }
    end
    fragment
    in float alpha;
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(litByMainLight(vec3(0.0, 0.0, 1.0), pixel) * lightStored, texture(texture0, texCoord).a * alpha);
    }
    end

pass 26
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
        vec4 glow = texture(texture0, texCoord) * colour;
        outColour = vec4(glow.rgb * lightStored, glow.a);
    }
    end

// Unused by the game; kept so every number up to 31 is a pass.
pass 27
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

pass 28
    blend srcAlpha invSrcAlpha
    sampler texture0 linear wrap
    vertex
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        pixel = waterPixel(inPosition.xy);
        gl_Position = pixelToClip(pixel);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        vec3 light = min(vec3(waterAmbience) + litByMainLight(vec3(0.0, 0.0, 1.0), pixel), 1.0);
        outColour = vec4(waterSurface(texture0, texCoord, pixel) * light, 0.9);
    }
    end

pass 29
    blend srcAlpha invSrcAlpha
    sampler texture0 linear wrap
    vertex
    out vec2 pixel;
    out vec2 texCoord;
    void main()
    {
        pixel = waterPixel(inPosition.xy);
        gl_Position = pixelToClip(pixel);
        texCoord = inTexCoord;
    }
    end
    fragment
    in vec2 pixel;
    in vec2 texCoord;
    void main()
    {
        outColour = vec4(waterSurface(texture0, texCoord, pixel), 0.9);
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
