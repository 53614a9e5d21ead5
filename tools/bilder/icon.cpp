/*
 * Builds the program icon as an 8-bit indexed QImage from one of two character grids, 32x32 or
 * 16x16, where each character is a key into farben. std::map iterates its keys in sorted order,
 * and that order fixes the palette indices. '.' sorts before every letter, so it becomes index 0,
 * the transparent entry that main.cpp's icon mask marks. The palette is padded to 16 entries so
 * that the icon writer can store the pixels as 4-bit values.
 */
#include "bilder.h"

#include <QColor>
#include <map>

// A tower on a blue shield: a stronghold, as the game's name says. Drawn pixel by pixel, one
// letter a pixel, in 16 palette entries (the first one transparent) like an old 16-colour icon.
namespace {

// 32 strings of 32 characters each, indexed as zeilen[y][x]. Any character missing from farben
// makes index.at throw std::out_of_range.
const char* const icon_32[] = {
    "................................", "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kyyyyyyyyyyyyyyyyyyyyyyyyyyk..", "..kyyyyyyyyyyyyyyyyyyyyyyyyyyk..",
    "..kyyBBBBBBBBBBkrrrrrBBBBBByyk..", "..kyyBBBBBBBBBBkrrrrrBBBBBByyk..",
    "..kyyBBBBBBBBBBkRRRRRBBBBBByyk..", "..kyyBBBBBBBBBBkBBBBBBBBBBByyk..",
    "..kyyBBBBgggBBggggBBgggBBBByyk..", "..kyyBBBBgwggggssggggsgBBBByyk..",
    "..kyyBBBBgwsssssssssssgBBBByyk..", "..kyyBBBBggggggggggggggBBBByyk..",
    "..kyyBBBBBgwwssssssssgBBBBByyk..", "..kyyBBBBBgwwsskkssssgBBBBByyk..",
    "..kyyBBBBBgwwsskkssssgBBBBByyk..", "..kyyBBBBBgwwgggggggggBBBBByyk..",
    "..kyyBBBBBgwwssssssssgBBBBByyk..", "..kyyBBBBBgwwssggssssgBBBBByyk..",
    "..kyyBBBBBgwwgghhgggggBBBBByyk..", "..kyyBBBBBgwwshhhhsssgBBBBByyk..",
    "...kyyBBBBgwwshhhhsssgBBBByyk...", "...kyyBBBBgwwshhhhsssgBBBByyk...",
    "....kyyGGGGGGGGGGGGGGGGGGyyk....", ".....kyyyddddddddddddddyyyk.....",
    "......kyyyyddddddddddyyyyk......", ".......kkyyyyddddddyyyykk.......",
    ".........kkyyyddddyyykk.........", "...........kkyyyyyykk...........",
    ".............kyyyyk.............", "..............kkkk..............",
    "................................", "................................",
};

const char* const icon_16[] = {
    ".kkkkkkkkkkkkkk.", ".kyyyyyyyyyyyyk.", ".kyBBBBkrrBBByk.", ".kyBBBBkRRBBByk.",
    ".kyBgBBggBBgByk.", ".kyBggggggggByk.", ".kyBgwsssssgByk.", ".kyBgwskkssgByk.",
    ".kyBgwsssssgByk.", ".kyBgwshhssgByk.", "..kygwshhssgyk..", "..kyGGGGGGGGyk..",
    "...kyddddddyk...", "....kyyyyyyk....", "......kkkk......", "................",
};

// Twelve entries, which map in key order to indices 0..11: '.', 'B', 'G', 'R', 'd', 'g', 'h', 'k',
// 'r', 's', 'w', 'y'.
const std::map<char, QRgb> farben = {
    {'.', qRgba(0, 0, 0, 0)},   {'k', qRgb(20, 20, 28)},    {'y', qRgb(232, 188, 40)},
    {'B', qRgb(36, 72, 176)},   {'w', qRgb(240, 240, 236)}, {'s', qRgb(176, 176, 184)},
    {'g', qRgb(104, 104, 116)}, {'r', qRgb(210, 32, 32)},   {'R', qRgb(128, 16, 16)},
    {'h', qRgb(96, 56, 24)},    {'G', qRgb(72, 160, 56)},   {'d', qRgb(32, 96, 32)},
};

} // namespace

QImage Programm_Icon_Bild(int size) {
    // Any size other than 32 uses the 16-pixel grid.
    const char* const* zeilen = size == 32 ? icon_32 : icon_16;
    QList<QRgb> palette;
    std::map<char, int> index;
    for (const auto& [zeichen, farbe] : farben) {
        index[zeichen] = int(palette.size());
        palette.append(farbe);
    }
    // Entries 12..15 are black and unused, so the colour table always has 16 entries.
    while (palette.size() < 16)
        palette.append(qRgb(0, 0, 0));

    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(palette);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, index.at(zeilen[y][x]));
    return image;
}
