// The intro's sprite table and its file PMAUX.PM: the images, their places on the
// title screen, the load and the still title.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr const char* kIntroSpriteFile = "PMAUX.PM";

// 36 image blocks of 48 x 32, each ArrayDim(48, 32) = 386 words, back to back; the table
// has one word more, as every buffer of the program.
constexpr int kIntroImageW = 48;
constexpr int kIntroImageH = 32;
constexpr int kIntroImageWords = 386;
constexpr int kIntroImageCount = 36;
constexpr size_t kIntroTableWords = 13897;
constexpr size_t kIntroTableBytes = 2 * kIntroTableWords;  // the most data a load takes
constexpr size_t kIntroSpriteDataBytes = 2 * kIntroImageWords * kIntroImageCount;  // 27,792

// The roles of the images (first index of each group) and where they are drawn.
constexpr int kIntroUpperTitleFirst = 0;   // 8 images: the upper title row
constexpr int kIntroUpperTitleCount = 8;
constexpr int kIntroLowerTitleFirst = 8;   // 7 images: the lower title row
constexpr int kIntroLowerTitleCount = 7;
constexpr int kIntroUpperAnimFirst = 15;   // 10 images shown in turn over upper image 5
constexpr int kIntroUpperAnimCount = 10;
constexpr int kIntroLowerAnimFirst = 25;   // 4 images shown in turn over lower image 4
constexpr int kIntroLowerAnimCount = 4;
constexpr int kIntroWalkLeftFirst = 29;    // 3 walking phases of a sprite going left
constexpr int kIntroWalkRightFirst = 32;   // 3 walking phases of a sprite going right
constexpr int kIntroWalkPhases = 3;
constexpr int kIntroEmblemImage = 35;

constexpr int kIntroEmblemX = 296, kIntroEmblemY = 5;
constexpr int kIntroUpperTitleX = 125, kIntroUpperTitleY = 25;
constexpr int kIntroLowerTitleX = 150, kIntroLowerTitleY = 100;
constexpr int kIntroTitlePitchPx = 50;  // from one title image to the next
constexpr int kIntroUpperAnimX = 375, kIntroUpperAnimY = 25;   // over upper title image 5
constexpr int kIntroLowerAnimX = 350, kIntroLowerAnimY = 100;  // over lower title image 4
constexpr int kIntroUpperWalkY = 58, kIntroLowerWalkY = 133;

// The sprite file's bytes into the table from word 0: a memory-image file whose data
// fit the table and are all there. False leaves the table as it was.
[[nodiscard]] bool ParseIntroSprites(std::span<const uint8_t> file, std::vector<uint16_t>& table);
// Puts image `image` of the table with its top-left at (x, y); false when it cannot be
// drawn (no block there, or one that leaves the screen or the table).
[[nodiscard]] bool PutIntroImage(const std::vector<uint16_t>& table, int stride, int image, int x, int y,
                                 bool exclusiveOr);

// Applies the program palette, loads PMAUX.PM into the table and draws the still title;
// returns the image stride (386). ErrorFlag = 1 when the load or the title failed (the
// screen is then cleared).
int LoadIntroSprites(std::vector<uint16_t>& table);
// The emblem and the two title rows, each combined with the screen by exclusive-or;
// stops at the first image that cannot be drawn, with ErrorFlag = 1.
void DrawIntroTitle(const std::vector<uint16_t>& table, int stride);
// The intro's one error handler: ErrorFlag = 1 and the whole screen cleared.
void IntroErrorHandler();
