#pragma once

// An interface that a layer above answers for: `class AudioDevice : public Installable<AudioDevice>`. Until an
// implementation is installed, and again once null is, the interface's own base answers: the machine without a
// window, a speaker or a desktop.
template <class Interface> class Installable {
public:
    static Interface& Current()
    {
        static Interface base;
        return installed ? *installed : base;
    }

    // The caller keeps the implementation alive.
    static void Install(Interface* p_implementation) { installed = p_implementation; }

private:
    static inline Interface* installed = nullptr;
};
