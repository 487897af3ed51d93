// Build-time tool: turns the 8x8 and 8x14 PSF1 console fonts (gzip-compressed, with a
// Unicode table) into the C++ source of the code page 437 glyph tables.
//
//   pixmora_font_table_gen OUT.cpp FONT8.psf.gz FONT14.psf.gz
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generated_file.h"

namespace {

// Code page 437 as the PC's character generator draws it: 0 is blank, 1..31 and 127 are
// the graphics characters, 128..255 the accented letters, box drawing and symbols.
constexpr std::array<uint16_t, 256> kCp437ToUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

// The console fonts draw the pointers of characters 16 and 17 as the triangles of the
// same shape under these names.
constexpr std::array<std::pair<uint16_t, uint16_t>, 2> kAlternateNames = {{
    {0x25BA, 0x25B6},  // black right-pointing pointer -> triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer -> triangle
}};

struct PsfFont {
  int height = 0;
  std::vector<uint8_t> glyphs;              // glyph count * height bytes
  std::map<uint32_t, size_t> glyphOfCode;  // Unicode code point -> glyph index
};

std::optional<std::vector<uint8_t>> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::vector<uint8_t> data;
  std::array<uint8_t, 16384> chunk{};
  int got = 0;
  while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    data.insert(data.end(), chunk.begin(), chunk.begin() + got);
  }
  const bool failed = got < 0;
  gzclose(file);
  if (failed) return std::nullopt;
  return data;
}

// PSF1: magic 36 04, mode byte (bit 0: 512 glyphs, bits 1-2: a Unicode table follows),
// glyph height; then the glyphs, one byte per row; then per glyph a list of 16-bit
// little-endian code points ended by FFFF, where FFFE starts combining sequences.
std::optional<PsfFont> ParsePsf1(const std::vector<uint8_t>& data, std::string& error) {
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
    error = "not a PSF1 font";
    return std::nullopt;
  }
  const uint8_t mode = data[2];
  PsfFont font;
  font.height = data[3];
  const size_t count = (mode & 0x01) != 0 ? 512 : 256;
  const size_t glyphBytes = count * static_cast<size_t>(font.height);
  if (data.size() < 4 + glyphBytes) {
    error = "font file is cut short";
    return std::nullopt;
  }
  font.glyphs.assign(data.begin() + 4, data.begin() + static_cast<std::ptrdiff_t>(4 + glyphBytes));
  if ((mode & 0x06) == 0) {
    error = "font has no Unicode table";
    return std::nullopt;
  }
  size_t pos = 4 + glyphBytes;
  for (size_t glyph = 0; glyph < count; ++glyph) {
    bool inSequence = false;
    for (;;) {
      if (pos + 2 > data.size()) {
        error = "Unicode table is cut short";
        return std::nullopt;
      }
      const uint32_t code = data[pos] | static_cast<uint32_t>(data[pos + 1]) << 8;
      pos += 2;
      if (code == 0xFFFF) break;
      if (code == 0xFFFE) inSequence = true;
      // Single code points only: a combining sequence names no character of its own.
      if (!inSequence) font.glyphOfCode.emplace(code, glyph);
    }
  }
  return font;
}

std::optional<PsfFont> LoadFont(const std::string& path, int expectedHeight) {
  const auto data = ReadGzip(path);
  if (!data) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    return std::nullopt;
  }
  std::string error;
  auto font = ParsePsf1(*data, error);
  if (!font) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return std::nullopt;
  }
  if (font->height != expectedHeight) {
    std::fprintf(stderr, "%s: glyphs are %d rows high, expected %d\n", path.c_str(), font->height,
                 expectedHeight);
    return std::nullopt;
  }
  return font;
}

std::optional<size_t> FindGlyph(const PsfFont& font, uint16_t code) {
  if (const auto found = font.glyphOfCode.find(code); found != font.glyphOfCode.end()) return found->second;
  for (const auto& [name, alternate] : kAlternateNames) {
    if (name != code) continue;
    if (const auto found = font.glyphOfCode.find(alternate); found != font.glyphOfCode.end()) return found->second;
  }
  return std::nullopt;
}

// The 256 code page 437 glyphs of a font; a character the font lacks stays blank.
std::vector<uint8_t> Cp437Glyphs(const PsfFont& font, const std::string& name) {
  const auto height = static_cast<size_t>(font.height);
  std::vector<uint8_t> table(256 * height, 0);
  std::string missing;
  for (size_t c = 1; c < 256; ++c) {
    const auto glyph = FindGlyph(font, kCp437ToUnicode[c]);
    if (!glyph) {
      missing += " " + std::to_string(c);
      continue;
    }
    for (size_t r = 0; r < height; ++r) table[c * height + r] = font.glyphs[*glyph * height + r];
  }
  if (!missing.empty()) std::fprintf(stderr, "%s: characters without a glyph, left blank:%s\n", name.c_str(), missing.c_str());
  return table;
}

void WriteTable(std::ofstream& out, const char* name, const std::vector<uint8_t>& table, int height) {
  out << "constexpr uint8_t " << name << "[256][" << height << "] = {\n";
  char buffer[8];
  for (size_t c = 0; c < 256; ++c) {
    out << "    {";
    for (size_t r = 0; r < static_cast<size_t>(height); ++r) {
      std::snprintf(buffer, sizeof buffer, "0x%02X", table[c * static_cast<size_t>(height) + r]);
      out << (r == 0 ? "" : ", ") << buffer;
    }
    out << "},  // " << c << "\n";
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUT.cpp FONT8.psf.gz FONT14.psf.gz\n", argv[0]);
    return 2;
  }
  const auto font8 = LoadFont(argv[2], 8);
  const auto font14 = LoadFont(argv[3], 14);
  if (!font8 || !font14) return 1;

  const bool written = WriteGeneratedFile(argv[1], [&](std::ofstream& out) {
    out << "// Generated at build time from the console fonts; do not edit.\n"
        << "#include \"platform/ega/font.h\"\n\n"
        << "namespace {\n\n";
    WriteTable(out, "kGlyphs8x8", Cp437Glyphs(*font8, argv[2]), 8);
    WriteTable(out, "kGlyphs8x14", Cp437Glyphs(*font14, argv[3]), 14);
    out << "}  // namespace\n\n"
        << "const uint8_t* Font8x8Glyph(unsigned char c) { return kGlyphs8x8[c]; }\n"
        << "const uint8_t* Font8x14Glyph(unsigned char c) { return kGlyphs8x14[c]; }\n";
  });
  return written ? 0 : 1;
}
