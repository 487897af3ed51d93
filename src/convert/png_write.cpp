// Indexed PNG writing on libpng's full interface, into memory (the caller writes the
// bytes through the DOS file services, so a failed write keeps the old file).
#include "convert/png_write.h"

#include <png.h>

#include <csetjmp>

#include "platform/ega/image_block.h"

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The libpng calls; they hold no C++ objects, since an error longjmps out of them.
bool WriteAll(png_structp png, png_infop info, const png_color* plte, bool transparentZero, png_textp texts,
              int textCount, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, plte, 16);
  png_byte alpha[1] = {0};  // entry 0 transparent, the others opaque
  if (transparentZero) png_set_tRNS(png, info, alpha, 1, nullptr);
  if (textCount > 0) png_set_text(png, info, texts, textCount);
  png_write_info(png, info);
  png_set_packing(png);  // one byte an index in, two indices a byte in the file
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

std::vector<uint8_t> EncodeIndexedPng(const BlockPixels& picture, const std::array<uint32_t, 16>& colours,
                                      const std::vector<std::pair<std::string, std::string>>& texts,
                                      bool transparentZero) {
  std::vector<uint8_t> out;
  if (picture.width < 1 || picture.height < 1) return out;
  PngWriter writer;
  writer.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (writer.png == nullptr) return out;
  writer.info = png_create_info_struct(writer.png);
  if (writer.info == nullptr) return out;
  png_set_write_fn(writer.png, &out, AppendToVector, FlushNothing);

  std::array<png_color, 16> plte{};
  for (size_t i = 0; i < plte.size(); ++i) {
    plte[i] = {static_cast<png_byte>(colours[i] >> 16), static_cast<png_byte>(colours[i] >> 8),
               static_cast<png_byte>(colours[i])};
  }
  std::vector<png_text> chunks(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[i].key = const_cast<char*>(texts[i].first.c_str());  // libpng copies them
    chunks[i].text = const_cast<char*>(texts[i].second.c_str());
    chunks[i].text_length = texts[i].second.size();
  }
  std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
  auto* pixels = const_cast<uint8_t*>(picture.pixels.data());  // libpng only reads the rows
  for (size_t y = 0; y < rows.size(); ++y) rows[y] = pixels + y * static_cast<size_t>(picture.width);
  if (!WriteAll(writer.png, writer.info, plte.data(), transparentZero, chunks.data(), static_cast<int>(chunks.size()),
                static_cast<png_uint_32>(picture.width),
                static_cast<png_uint_32>(picture.height), rows.data())) {
    out.clear();
  }
  return out;
}
