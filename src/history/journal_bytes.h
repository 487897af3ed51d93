// Little-endian writing and bounds-checked reading of the journal's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ByteWriter {
 public:
  void U8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void U16(uint32_t v) { Le(v, 2); }
  void U32(uint32_t v) { Le(v, 4); }
  void I64(int64_t v) { Le(static_cast<uint64_t>(v), 8); }
  // Seven bits a byte, low first, the top bit set on every byte but the last: small
  // counts and offsets take one or two bytes.
  void Var(uint64_t v) {
    for (; v >= 0x80; v >>= 7) bytes_.push_back(static_cast<uint8_t>(v | 0x80));
    bytes_.push_back(static_cast<uint8_t>(v));
  }
  // A signed value as Var: 0, -1, 1, -2 ... as 0, 1, 2, 3 ...
  void SignedVar(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  // A count of 32 bits, then the bytes.
  void Blob(std::span<const uint8_t> b) {
    U32(static_cast<uint32_t>(b.size()));
    Bytes(b);
  }
  void Text(std::string_view s) { Blob({reinterpret_cast<const uint8_t*>(s.data()), s.size()}); }
  std::vector<uint8_t>& Out() { return bytes_; }

 private:
  void Le(uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

// Every read past the end gives 0 and marks the reader failed, so a decoder checks once
// at the end instead of after every field.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint32_t U8() { return static_cast<uint32_t>(Le(1)); }
  uint32_t U16() { return static_cast<uint32_t>(Le(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
  int64_t I64() { return static_cast<int64_t>(Le(8)); }
  uint64_t Var() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint32_t b = U8();
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    failed_ = true;  // longer than any value of 64 bits
    return 0;
  }
  int64_t SignedVar() {
    const uint64_t v = Var();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  std::span<const uint8_t> Bytes(size_t n) {
    if (failed_ || n > bytes_.size() - at_) {
      failed_ = true;
      return {};
    }
    const std::span<const uint8_t> part = bytes_.subspan(at_, n);
    at_ += n;
    return part;
  }
  std::span<const uint8_t> Blob() { return Bytes(U32()); }
  std::string Text() {
    const std::span<const uint8_t> b = Blob();
    return {reinterpret_cast<const char*>(b.data()), b.size()};
  }
  void Fail() { failed_ = true; }
  [[nodiscard]] bool Failed() const { return failed_; }
  // Whether every byte was read and nothing went past the end.
  [[nodiscard]] bool EndedWhole() const { return !failed_ && at_ == bytes_.size(); }

 private:
  uint64_t Le(int n) {
    const std::span<const uint8_t> b = Bytes(static_cast<size_t>(n));
    uint64_t v = 0;
    for (size_t i = 0; i < b.size(); ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return v;
  }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};
