/*
 * Turns typed values into masked, checksummed text for PlayerPrefs and back. A setter puts a type
 * letter before the value; Encode masks that payload, appends a checksum of the plain bytes and
 * writes both as base64 behind the prefix. Getters go through ReadPayload, where Decode undoes
 * these steps and compares the checksum, and then test the letter. Mask and checksum both depend
 * on the key and on one shared secret, so the secret must be set before values are read or
 * written.
 */
#include "core/ObscuredPrefs.h"

#include <array>
#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

constexpr std::string_view kPrefix = "RQO1:";
constexpr size_t kChecksumBytes = 8;
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built on the first call and then kept; a reference is returned so that SetSecret and ResetSecret
// can replace it in place.
std::string& Secret() {
  static std::string secret = fmt::format("{}/prefs", Platform::PackageId());
  return secret;
}

// Takes the running hash, so calls chain: hashing "a" and then "b" equals hashing "ab" in one
// call.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Advances the caller's state, so repeated calls yield the successive words of one stream.
uint64_t Mix(uint64_t& state) {
  // splitmix64
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// The purpose goes in first, which gives the mask and the checksum different seeds for the same
// key.
uint64_t Seed(std::string_view purpose, const std::string& key) {
  uint64_t h = Fnv1a(0xcbf29ce484222325ULL, purpose);
  h = Fnv1a(h, Secret());
  // The zero byte marks where the secret ends: "ab" with key "c" must not hash like "a" with key
  // "bc". The explicit length is needed because a plain "\0" would convert to an empty view.
  h = Fnv1a(h, std::string_view("\0", 1));
  return Fnv1a(h, key);
}

// Masking is its own inverse.
std::string Mask(const std::string& key, std::string_view bytes) {
  uint64_t state = Seed("mask", key);
  std::string out(bytes);
  uint64_t word = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    // One word covers eight bytes, lowest bits first: byte 10 uses bits 16 to 23 of the second
    // word.
    if (i % 8 == 0) word = Mix(state);
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ static_cast<unsigned char>(word >> (8 * (i % 8))));
  }
  return out;
}

std::array<char, kChecksumBytes> Checksum(const std::string& key, std::string_view plain) {
  // The plain bytes continue the hash from the seed, so the sum depends on secret, key and value
  // together.
  uint64_t state = Fnv1a(Seed("sum", key), plain);
  uint64_t sum = Mix(state);
  std::array<char, kChecksumBytes> out{};
  // Shifts put the low byte first whatever the machine's byte order, which keeps stored text
  // portable.
  for (size_t i = 0; i < kChecksumBytes; ++i) out[i] = static_cast<char>(sum >> (8 * i));
  return out;
}

std::string ToBase64(std::string_view bytes) {
  std::string out;
  // Four characters for each started group of three bytes: 10 bytes need 16.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    // Missing bytes count as zero bits in n and show as padding: the single byte "M" becomes
    // "TQ==".
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding is accepted only in the last two places of the final group, and nothing but
      // padding may follow it: "TQ==" passes, "TQ=A" and "T===" do not.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++pad;
      } else if (pad > 0 || (v[k] = value(c)) < 0) {
        return std::nullopt;
      }
    }
    const uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out += static_cast<char>(n >> 16);
    // One padding sign leaves two bytes of the group, two leave one.
    if (pad < 2) out += static_cast<char>((n >> 8) & 0xff);
    if (pad < 1) out += static_cast<char>(n & 0xff);
  }
  return out;
}

}  // namespace

// Works from the next Encode or Decode on; entries already stored are not rewritten.
void ObscuredPrefs::SetSecret(std::string secret) { Secret() = std::move(secret); }
void ObscuredPrefs::ResetSecret() { Secret() = fmt::format("{}/prefs", Platform::PackageId()); }

std::string ObscuredPrefs::Encode(const std::string& key, const std::string& value) {
  // Taken over the plain value, before masking. The payload "b1" becomes 2 + 8 bytes, hence 16
  // base64 characters after the five of the prefix.
  const auto sum = Checksum(key, value);
  std::string payload = Mask(key, value);
  payload.append(sum.data(), sum.size());
  return std::string(kPrefix) + ToBase64(payload);
}

std::optional<std::string> ObscuredPrefs::Decode(const std::string& key, const std::string& stored) {
  if (stored.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  auto payload = FromBase64(std::string_view(stored).substr(kPrefix.size()));
  // Even an empty value carries its checksum, so anything shorter is malformed; the test also
  // keeps the subtraction below from wrapping.
  if (!payload || payload->size() < kChecksumBytes) return std::nullopt;
  const size_t valueBytes = payload->size() - kChecksumBytes;
  std::string value = Mask(key, std::string_view(*payload).substr(0, valueBytes));
  const auto sum = Checksum(key, value);
  if (payload->compare(valueBytes, kChecksumBytes, sum.data(), sum.size()) != 0) return std::nullopt;
  return value;
}

namespace {

// The decoded payload (type letter + value) of a stored entry; nothing when absent or not
// readable as written.
std::optional<std::string> ReadPayload(const std::string& key) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  auto payload = ObscuredPrefs::Decode(key, PlayerPrefs::GetString(key));
  // An empty payload has no type letter. Refusing it here lets callers look at the first character
  // unchecked.
  if (!payload || payload->empty()) {
    Log::WarningF("Protected preference \"{}\" does not read back as written; treated as absent", key);
    return std::nullopt;
  }
  return payload;
}

}  // namespace

void ObscuredPrefs::SetString(const std::string& key, const std::string& value) {
  std::string payload(1, 's');
  payload += value;
  PlayerPrefs::SetString(key, Encode(key, payload));
}

std::optional<std::string> ObscuredPrefs::GetString(const std::string& key) {
  auto payload = ReadPayload(key);
  // A stored empty string is the payload "s" and comes back as an empty string, distinct from
  // absent.
  if (!payload || (*payload)[0] != 's') return std::nullopt;
  return payload->substr(1);
}

void ObscuredPrefs::SetBool(const std::string& key, bool value) {
  PlayerPrefs::SetString(key, Encode(key, value ? "b1" : "b0"));
}

bool ObscuredPrefs::GetBool(const std::string& key, bool defaultValue) {
  auto payload = ReadPayload(key);
  if (!payload) return defaultValue;
  if (*payload == "b1") return true;
  if (*payload == "b0") return false;
  return defaultValue;
}

void ObscuredPrefs::SetInt(const std::string& key, int value) {
  // Appended rather than "i" + text: g++ 12 warns falsely about the latter in release builds.
  std::string payload(1, 'i');
  payload += std::to_string(value);
  PlayerPrefs::SetString(key, Encode(key, payload));
}

int ObscuredPrefs::GetInt(const std::string& key, int defaultValue) {
  auto payload = ReadPayload(key);
  // At least one character must follow the letter.
  if (!payload || payload->size() < 2 || (*payload)[0] != 'i') return defaultValue;
  int out = 0;
  const char* begin = payload->data() + 1;
  const char* end = payload->data() + payload->size();
  auto [ptr, ec] = std::from_chars(begin, end, out);
  // The whole text must be one number in int range: "i12x" stops early and an overflow sets ec,
  // and both give the default.
  if (ec != std::errc() || ptr != end) return defaultValue;
  return out;
}

// Decodes the entry rather than asking PlayerPrefs alone, so an unreadable one gives false and
// logs the warning.
bool ObscuredPrefs::HasKey(const std::string& key) { return ReadPayload(key).has_value(); }

void ObscuredPrefs::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(key); }
