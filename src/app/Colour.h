#pragma once
// A colour as the settings files store it: red, green, blue and alpha bytes.
//
// The window-less libraries (settings, customer configuration, profiles) keep colours in this
// plain value so they need not link the toolkit's GUI library, where wxColour lives; the GUI
// converts with ToWxColour / FromWxColour (app/ColourWx.h).

struct TColour
{
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 255;

    constexpr TColour() = default;
    constexpr TColour(unsigned char red, unsigned char green, unsigned char blue, unsigned char alpha = 255)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // r + 256 g + 65536 b, as the files store it.
    constexpr unsigned int GetRGB() const
    {
        return static_cast<unsigned int>(r) | static_cast<unsigned int>(g) << 8 |
               static_cast<unsigned int>(b) << 16;
    }
    // Bits 0-7 red, 8-15 green, 16-23 blue; bits 24-31 ignored; alpha 255.
    static constexpr TColour FromRGB(unsigned int rgb)
    {
        return TColour(static_cast<unsigned char>(rgb & 0xFF), static_cast<unsigned char>((rgb >> 8) & 0xFF),
                       static_cast<unsigned char>((rgb >> 16) & 0xFF));
    }

    constexpr bool operator==(const TColour& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const TColour& o) const { return !(*this == o); }
};
