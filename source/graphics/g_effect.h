#pragma once

#include <memory>

class pf_device;
class pf_effect;
struct pf_texture;

// One effect file compiled at load time. Only the render system creates and
// deletes effects; users pick passes by number and set parameters by name.
// Parameters are kept on the effect, so a value set before the scene begins
// or between two draws of one pass reaches the next draw.
class g_effect
{
public:
    g_effect();
    ~g_effect();

    bool create(const char* fileName, pf_device* device);
    void begin();
    void setPass(int pass);
    void end();

    // Names the file does not declare are ignored.
    void setFloat(const char* name, float value);
    void setFloatArray(const char* name, const float* values, int count);
    void setTexture(const char* name, pf_texture* texture);

    void destroyDeviceObjects();
    bool recreateDeviceObjects();
    void destroy();

    pf_effect* getEffect() const { return m_effect.get(); }

private:
    std::unique_ptr<pf_effect> m_effect;
    bool m_passActive;
};
