// PNG reading on libpng's full interface (the simplified one hides a paletted picture's
// own palette order, which the colour matching needs).
#include "convert/png_read.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdint>
#include <cstring>

#include "platform/cannot_fail.h"

namespace {

// libpng's C stack: the functions that may longjmp hold no C++ objects of their own.
struct Source {
  const uint8_t* data;
  size_t size;
  size_t at;
};

struct ErrorNote {
  char text[160];
};

void ReadFromSource(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "the file ends early");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

void OnError(png_structp png, png_const_charp message) {
  auto* note = static_cast<ErrorNote*>(png_get_error_ptr(png));
  std::snprintf(note->text, sizeof note->text, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The header, then the transforms to RGBA (or to one byte an index for a paletted
// picture); false when libpng refused the file.
bool ReadHeader(png_structp png, png_infop info, bool& paletted) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  const int type = png_get_color_type(png, info);
  paletted = type == PNG_COLOR_TYPE_PALETTE;
  if (paletted) {
    png_set_packing(png);
  } else {
    png_set_strip_16(png);
    png_set_expand(png);  // grey below 8 bits to 8, tRNS to alpha
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
      png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
  }
  CannotFail(png_set_interlace_handling(png));  // the number of passes, which libpng counts itself
  png_read_update_info(png, info);
  return true;
}

// Only the image data the header's rows take is inflated: the end of the file is not
// read through libpng (which would inflate whatever follows, 2 GB from a 2 MB file);
// its chunks were walked already, and its text chunks are read apart.
bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

bool ReadPalette(png_structp png, png_infop info, PngPicture& picture) {
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &colours, &count) == 0 || count < 1) return false;
  png_bytep alpha = nullptr;
  int alphaCount = 0;
  png_color_16p ignored = nullptr;
  if (png_get_tRNS(png, info, &alpha, &alphaCount, &ignored) == 0) alphaCount = 0;
  picture.palette.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const uint8_t a = i < alphaCount ? alpha[i] : 0xFF;
    picture.palette[static_cast<size_t>(i)] = {colours[i].red, colours[i].green, colours[i].blue, a};
  }
  return true;
}

// The colours of a paletted picture from its indices; false for an index past the palette.
bool ExpandIndices(PngPicture& picture) {
  picture.rgba.resize(picture.indices.size() * 4);
  for (size_t i = 0; i < picture.indices.size(); ++i) {
    const size_t index = picture.indices[i];
    if (index >= picture.palette.size()) return false;
    std::memcpy(&picture.rgba[4 * i], picture.palette[index].data(), 4);
  }
  return true;
}

constexpr size_t kSignatureBytes = 8;
constexpr uint32_t kMaxChunkBytes = uint32_t{16} << 20;

uint32_t BigEndian32(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// The chunk headers walked over the bytes there are, up to IEND, before libpng sees
// them: libpng allocates a chunk's declared length before it finds that the file ends
// first (a 63-byte file can declare a 2 GB text chunk). The fault, or nullptr.
const char* CheckChunks(std::span<const uint8_t> bytes) {
  size_t at = kSignatureBytes;
  while (bytes.size() - at >= 12) {
    const uint32_t length = BigEndian32(&bytes[at]);
    if (length > kMaxChunkBytes) return "a chunk is larger than 16 MB";
    if (length > bytes.size() - at - 12) return "a chunk runs past the end of the file";
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return nullptr;
    at += 12 + size_t{length};
  }
  return "the file ends early";
}

// The most image data a header's picture can take once inflated: its rows with their
// filter bytes, and for an interlaced picture the filter byte and the part byte of each
// row of its seven passes besides; then a little.
uint64_t MostImageData(const uint8_t* ihdr) {
  const uint64_t width = BigEndian32(ihdr), height = BigEndian32(ihdr + 4);
  const unsigned depth = ihdr[8], type = ihdr[9];
  const unsigned channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
  const uint64_t rowBytes = (width * channels * depth + 7) / 8;
  return height * (rowBytes + 1) + (ihdr[12] != 0 ? 14 * height : 0) + 1024;
}

// The image data (the IDAT chunks of a file that passed CheckChunks) inflated as far as
// its header's picture needs, and no further: the fault of data that inflates to more
// (a 2 MB file can inflate to 2 GB, which libpng would go through to its end), or
// nullptr. Data that does not inflate is left for libpng to report.
const char* CheckImageData(std::span<const uint8_t> bytes) {
  if (bytes.size() < kSignatureBytes + 8 + 13 || std::memcmp(&bytes[kSignatureBytes + 4], "IHDR", 4) != 0) return nullptr;
  const uint64_t most = MostImageData(&bytes[kSignatureBytes + 8]);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return "out of memory";
  std::vector<uint8_t> scratch(1 << 16);
  const char* fault = nullptr;
  int status = Z_OK;
  for (size_t at = kSignatureBytes; bytes.size() - at >= 12 && status == Z_OK && fault == nullptr;) {
    const uint32_t length = BigEndian32(&bytes[at]);
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
    if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
      stream.next_in = const_cast<Bytef*>(&bytes[at + 8]);
      stream.avail_in = length;
      while (stream.avail_in > 0 && status == Z_OK) {
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(scratch.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (stream.total_out > most) fault = "its image data inflates to more than its picture holds";
        if (fault != nullptr) break;
      }
    }
    at += 12 + size_t{length};
  }
  inflateEnd(&stream);
  return fault;
}

// A record's text chunk is a line or two; longer ones, and more than a few, are not
// looked at.
constexpr uint32_t kMaxTextBytes = 512;
constexpr size_t kMaxTexts = 8;

// The short tEXt chunks: the keyword up to its NUL, then the text; none for bytes whose
// chunks do not walk to IEND.
}  // namespace

std::vector<std::pair<std::string, std::string>> PngShortTexts(std::span<const uint8_t> bytes) {
  if (!HasPngSignature(bytes) || CheckChunks(bytes) != nullptr) return {};
  std::vector<std::pair<std::string, std::string>> texts;
  size_t at = kSignatureBytes;
  while (bytes.size() - at >= 12 && texts.size() < kMaxTexts) {
    const uint32_t length = BigEndian32(&bytes[at]);
    const uint8_t* data = &bytes[at + 8];
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
    if (std::memcmp(&bytes[at + 4], "tEXt", 4) == 0 && length <= kMaxTextBytes) {
      const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, length));
      if (end != nullptr) {
        texts.emplace_back(std::string(data, end), std::string(end + 1, data + length));
      }
    }
    at += 12 + size_t{length};
  }
  return texts;
}

namespace {

// Side chunks the reading does not use (text, colour profiles, times, ...) are skipped
// unread, so that none of them takes memory or time; the others take at most 16 MB.
void SkipSideChunks(png_structp png) {
  static const png_byte kSkipped[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                     "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, static_cast<int>(sizeof kSkipped / 5));
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
}

}  // namespace

bool HasPngSignature(std::span<const uint8_t> bytes) {
  return bytes.size() >= kSignatureBytes && png_sig_cmp(bytes.data(), 0, kSignatureBytes) == 0;
}

std::optional<PngSize> PngHeaderSize(std::span<const uint8_t> bytes) {
  // The signature, then IHDR: its length (13), its type, the width and the height.
  if (!HasPngSignature(bytes) || bytes.size() < kSignatureBytes + 16) return std::nullopt;
  if (BigEndian32(&bytes[kSignatureBytes]) != 13 || std::memcmp(&bytes[kSignatureBytes + 4], "IHDR", 4) != 0) {
    return std::nullopt;
  }
  const uint32_t width = BigEndian32(&bytes[kSignatureBytes + 8]), height = BigEndian32(&bytes[kSignatureBytes + 12]);
  if (width < 1 || height < 1 || width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

PngReadResult ReadPng(std::span<const uint8_t> bytes, int maxWidth, int maxHeight, int64_t maxPixels,
                      PngPicture& picture) {
  picture = PngPicture{};
  if (!HasPngSignature(bytes)) return {PngReadStatus::NotPng, ""};
  if (const char* fault = CheckChunks(bytes)) return {PngReadStatus::Damaged, fault};
  ErrorNote note{};
  PngReader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &note, OnError, OnWarning);
  if (reader.png == nullptr) return {PngReadStatus::Damaged, "out of memory"};
  reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) return {PngReadStatus::Damaged, "out of memory"};
  Source source{bytes.data(), bytes.size(), 0};
  png_set_read_fn(reader.png, &source, ReadFromSource);
  SkipSideChunks(reader.png);

  bool paletted = false;
  if (!ReadHeader(reader.png, reader.info, paletted)) return {PngReadStatus::Damaged, note.text};
  const png_uint_32 width = png_get_image_width(reader.png, reader.info);
  const png_uint_32 height = png_get_image_height(reader.png, reader.info);
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  if (width > static_cast<png_uint_32>(maxWidth) || height > static_cast<png_uint_32>(maxHeight) ||
      int64_t{width} * height > maxPixels) {
    return {PngReadStatus::TooLarge, ""};
  }
  if (const char* fault = CheckImageData(bytes)) return {PngReadStatus::Damaged, fault};
  const size_t rowBytes = png_get_rowbytes(reader.png, reader.info);
  if (rowBytes != size_t{width} * (paletted ? 1 : 4)) return {PngReadStatus::Damaged, "unexpected row layout"};
  if (paletted && !ReadPalette(reader.png, reader.info, picture)) return {PngReadStatus::Damaged, "no palette"};

  std::vector<uint8_t>& pixels = paletted ? picture.indices : picture.rgba;
  pixels.resize(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
  if (!ReadRows(reader.png, rows.data())) return {PngReadStatus::Damaged, note.text};
  picture.indexed = paletted;
  if (paletted && !ExpandIndices(picture)) return {PngReadStatus::Damaged, "a pixel's index lies beyond the palette"};
  picture.texts = PngShortTexts(bytes);
  return {PngReadStatus::Read, ""};
}
