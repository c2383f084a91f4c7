#pragma once

#include <array>
#include <optional>

// The four-year windows of the stock screen for inspection stickers and evidence seals.
class BestandsFenster
{
public:
    static constexpr int Jahre = 4;

    // Stickers: last year, but 2008 from 2010 on; never beyond 2008 going forward.
    static BestandsFenster Plaketten();
    // Evidence seals: last year, never before 2010.
    static BestandsFenster Siegel();

    int start() const { return m_start; }
    std::array<int, Jahre> jahre() const;
    // The sticker pictures of the window's years; none at all while the start is 0.
    std::array<std::optional<int>, Jahre> bilder() const;

    bool kannZurueck() const { return !m_kleinsterStart || m_start > *m_kleinsterStart; }
    bool kannVor() const { return !m_groessterStart || m_start < *m_groessterStart; }
    void zurueck();
    void vor();

private:
    BestandsFenster(int start, std::optional<int> kleinster, std::optional<int> groesster);

    int m_start;
    std::optional<int> m_kleinsterStart;
    std::optional<int> m_groessterStart;
};

// Picture of an inspection sticker of a year: image (year mod 6) of the data module's sticker images. The
// sticker window steps back without limit, so a year below 0 has no picture instead of a negative index.
inline std::optional<int> PlakettenBildNummer(int jahr)
{
    if (jahr < 0)
        return std::nullopt;
    return jahr % 6;
}

// A stock below 0 is shown on red.
inline bool BestandNegativ(int bestand)
{
    return bestand < 0;
}
