/*
 * Answers the game's questions to the system (data folder, language, network, vibration, opening
 * addresses) from one shared State. The mode set there picks the branch: Desktop asks SDL or the
 * environment, while Headless counts vibrations and records addresses without opening them.
 * Optional fields in the State override an answer when set, and otherwise the real source or a
 * default is used. OpenURL passes every address through IsAllowedURL before recording or opening
 * it.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <pwd.h>
#include <unistd.h>
// Android defines __linux__ too, so it is excluded by name. The macro selects the XDG and HOME
// lookup in DefaultDataDir; other systems use SDL's folder there.
#define RQ_DESKTOP_LINUX 1
#endif

namespace {

// An empty optional means "not overridden", which differs from a value that is itself empty: an
// empty package list is still a set one.
struct State {
  Platform::Mode mode = Platform::Mode::Desktop;
  bool trace = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::string> language;
  std::optional<bool> reachable;
  std::optional<std::vector<std::string>> packages;
  int vibrations = 0;
  std::vector<std::string> openedUrls;
};

State& S() {
  // Built on first use, so it is ready even for calls made while other globals are being
  // initialised.
  static State s;
  return s;
}

// The views point at string literals, which live as long as the program.
struct LanguageCode {
  std::string_view code;
  std::string_view name;
};

// ISO 639 codes (two- and three-letter forms where both are in use) to the names the game's
// settings and localisation know languages by.
constexpr std::array kLanguages = {
    LanguageCode{"af", "Afrikaans"},   LanguageCode{"ar", "Arabic"},      LanguageCode{"eu", "Basque"},
    LanguageCode{"be", "Belarusian"},  LanguageCode{"bg", "Bulgarian"},   LanguageCode{"bn", "Bengali"},
    LanguageCode{"ca", "Catalan"},     LanguageCode{"zh", "Chinese"},     LanguageCode{"cs", "Czech"},
    LanguageCode{"da", "Danish"},      LanguageCode{"nl", "Dutch"},       LanguageCode{"en", "English"},
    LanguageCode{"et", "Estonian"},    LanguageCode{"fo", "Faroese"},     LanguageCode{"fi", "Finnish"},
    LanguageCode{"fil", "Filipino"},   LanguageCode{"tl", "Filipino"},    LanguageCode{"fr", "French"},
    LanguageCode{"de", "German"},      LanguageCode{"el", "Greek"},       LanguageCode{"he", "Hebrew"},
    LanguageCode{"iw", "Hebrew"},      LanguageCode{"hi", "Hindi"},       LanguageCode{"hu", "Hungarian"},
    LanguageCode{"is", "Icelandic"},   LanguageCode{"id", "Indonesian"},  LanguageCode{"in", "Indonesian"},
    LanguageCode{"it", "Italian"},     LanguageCode{"ja", "Japanese"},    LanguageCode{"ko", "Korean"},
    LanguageCode{"lv", "Latvian"},     LanguageCode{"lt", "Lithuanian"},  LanguageCode{"ms", "Malay"},
    LanguageCode{"nb", "Norwegian"},   LanguageCode{"nn", "Norwegian"},   LanguageCode{"no", "Norwegian"},
    LanguageCode{"fa", "Persian"},     LanguageCode{"pl", "Polish"},      LanguageCode{"pt", "Portuguese"},
    LanguageCode{"ro", "Romanian"},    LanguageCode{"ru", "Russian"},     LanguageCode{"sr", "SerboCroatian"},
    LanguageCode{"hr", "SerboCroatian"}, LanguageCode{"bs", "SerboCroatian"}, LanguageCode{"sk", "Slovak"},
    LanguageCode{"sl", "Slovenian"},   LanguageCode{"es", "Spanish"},     LanguageCode{"sv", "Swedish"},
    LanguageCode{"ta", "Tamil"},       LanguageCode{"th", "Thai"},        LanguageCode{"tr", "Turkish"},
    LanguageCode{"uk", "Ukrainian"},   LanguageCode{"ur", "Urdu"},        LanguageCode{"vi", "Vietnamese"},
    LanguageCode{"zu", "Zulu"},
};

// Doubles as the signal for "no match": the callers compare against it to decide whether to look
// further.
constexpr std::string_view kUnknown = "Unknown";

// Handles ASCII only and does not depend on the C locale; other bytes pass unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string LanguageFromEnvironment() {
  // POSIX precedence: the first variable that is set and non-empty decides.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // Returns even when the name comes out as Unknown: with LC_ALL=xx and LANG=de_DE, LANG is not
    // looked at.
    if (value && *value) return Platform::LanguageNameFromLocale(value);
  }
  return std::string(kUnknown);
}

std::string LanguageFromSdl() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string name(kUnknown);
  if (locales) {
    // The list is in order of preference and ends with an entry whose language is null.
    for (SDL_Locale* l = locales; l->language; ++l) {
      name = Platform::LanguageNameFromLocale(l->language);
      // An unlisted language does not end the search: for "xx" then "de" the answer is German.
      if (name != kUnknown) break;
    }
    // The whole list is one allocation, so a single free releases it. `name` is a copy and
    // outlives it.
    SDL_free(locales);
  }
  return name;
}

// An address as it can be shown in a log line: control bytes written as \xHH.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Without the cast, bytes from 0x80 up could be negative and would be escaped as control
    // bytes; this way UTF-8 text stays readable. A newline comes out as \x0a.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f)
      out += fmt::format("\\x{:02x}", u);
    else
      out += c;
  }
  return out;
}

}  // namespace

void Platform::SetMode(Mode mode) { S().mode = mode; }
Platform::Mode Platform::GetMode() { return S().mode; }
void Platform::SetTrace(bool on) { S().trace = on; }
bool Platform::IsTracing() { return S().trace; }

// Passing nullopt goes back to the default folder.
void Platform::SetDataDir(std::optional<std::filesystem::path> dir) { S().dataDir = std::move(dir); }

// The default is worked out anew on each call, so a changed environment shows up at once.
std::filesystem::path Platform::DataDir() { return S().dataDir ? *S().dataDir : DefaultDataDir(); }

std::filesystem::path Platform::ExecutableDir() {
  char* base = SDL_GetBasePath();
  // SDL returns null when it cannot tell the folder; the caller then gets an empty path.
  if (!base) return {};
  std::filesystem::path dir(base);
  SDL_free(base);
  return dir;
}

std::filesystem::path Platform::DefaultDataDir() {
#ifdef RQ_DESKTOP_LINUX
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "rollquest";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // The account's home folder from the user database stands in when HOME is unset or empty. The
    // string belongs to the C library, so it is copied into a path right away.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "rollquest";
  Log::Warning("platform: neither XDG_DATA_HOME nor HOME is set; data goes to ./rollquest-data");
  return std::filesystem::path("rollquest-data");
#else
  // SDL creates this folder if needed, whereas the Linux branch only puts a path together.
  char* pref = SDL_GetPrefPath("", "rollquest");
  if (!pref) return std::filesystem::path("rollquest-data");
  std::filesystem::path p(pref);
  SDL_free(pref);
  return p;
#endif
}

std::string Platform::LanguageNameFromLocale(std::string_view locale) {
  // Cuts off region, encoding and variant: "pt_BR.UTF-8" gives "pt". With no separator `end` is
  // npos and substr keeps the whole text.
  size_t end = locale.find_first_of("_-.@");
  std::string_view code = locale.substr(0, end);
  // These name the plain POSIX locale, not a language, so the table has no entry for them.
  // "C.UTF-8" lands here too, as its code is "C".
  if (EqualsNoCase(code, "C") || EqualsNoCase(code, "POSIX")) return "English";
  for (const LanguageCode& l : kLanguages)
    if (EqualsNoCase(code, l.code)) return std::string(l.name);
  return std::string(kUnknown);
}

std::string Platform::SystemLanguage() {
  // The override wins in every mode.
  if (S().language) return *S().language;
  switch (S().mode) {
    case Mode::Desktop: {
      // On a Linux desktop the locale variables are the system's choice; phones have none
      // and answer through SDL.
      std::string name = LanguageFromEnvironment();
      // SDL is asked only if the environment gave no known language, be it unset or unlisted.
      return name != kUnknown ? name : LanguageFromSdl();
    }
    // SDL is left out, so the answer depends on the environment variables alone.
    case Mode::Headless: return LanguageFromEnvironment();
  }
  return std::string(kUnknown);
}

void Platform::Vibrate() {
  switch (S().mode) {
    case Mode::Desktop: break;
    case Mode::Headless:
      // Counted with tracing off as well; the trace flag only governs the log line.
      ++S().vibrations;
      if (S().trace) Log::InfoF("platform: vibrate (#{})", S().vibrations);
      break;
  }
}

int Platform::VibrationCount() { return S().vibrations; }

bool Platform::IsNetworkReachable() {
  // A desktop is taken to be online; what matters to the game is only whether to try.
  return S().reachable.value_or(true);
}

bool Platform::IsAllowedURL(std::string_view url) {
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // Refuses spaces and control bytes anywhere in the address. Bytes from 0x80 up pass.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  size_t colon = url.find(':');
  // Without a colon there is no scheme to judge, so a bare path or host name is refused.
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = url.substr(0, colon);
  std::string_view rest = url.substr(colon + 1);
  if (EqualsNoCase(scheme, "https")) {
    // A host must follow: "https:" alone or "https:///x" opens nothing sensible.
    return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
  }
  // Android's and Apple's store apps.
  if (EqualsNoCase(scheme, "mailto") || EqualsNoCase(scheme, "market") || EqualsNoCase(scheme, "itms-apps"))
    return !rest.empty();
  // Whatever is not listed above is refused, http: and file: included.
  return false;
}

bool Platform::OpenURL(const std::string& url) {
  if (!IsAllowedURL(url)) {
    // A refused address may hold control bytes, and a raw newline would split the log entry; hence
    // Printable. The messages further down print the address as it is, since it has passed that
    // check.
    Log::ErrorF("platform: refused to open '{}': only https:, mailto: and store addresses are opened", Printable(url));
    return false;
  }
  // Recorded before the attempt, so the list also holds addresses that SDL then failed to open.
  // Refused ones never get here.
  S().openedUrls.push_back(url);
  switch (S().mode) {
    case Mode::Desktop:
      if (SDL_OpenURL(url.c_str()) != 0) {
        Log::ErrorF("platform: could not open '{}': {}", url, SDL_GetError());
        return false;
      }
      return true;
    case Mode::Headless:
      if (S().trace) Log::InfoF("platform: open {}", url);
      return true;
  }
  return false;
}

const std::vector<std::string>& Platform::OpenedURLs() { return S().openedUrls; }

// Works byte by byte, so a UTF-8 letter becomes several escapes: "a b&é" turns into
// "a+b%26%C3%A9". The plus for a space is the form encoding, meant for query values; in a path a
// plus stands for itself.
std::string Platform::EscapeURL(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '_' || c == '.' ||
        c == '~')
      out += c;
    else if (c == ' ')
      out += '+';
    else
      out += fmt::format("%{:02X}", u);
  }
  return out;
}

// Without a list set through SetInstalledPackagesForTests the result is empty.
std::vector<std::string> Platform::InstalledPackages() { return S().packages.value_or(std::vector<std::string>{}); }

void Platform::SetSystemLanguageForTests(std::optional<std::string> name) { S().language = std::move(name); }
void Platform::SetNetworkReachableForTests(std::optional<bool> reachable) { S().reachable = reachable; }
void Platform::SetInstalledPackagesForTests(std::optional<std::vector<std::string>> packages) {
  S().packages = std::move(packages);
}

// Resets everything, not just the test overrides: mode, tracing, data folder, vibration count and
// opened addresses too. A reference from OpenedURLs stays valid but then sees an empty list.
void Platform::ResetForTests() { S() = State{}; }
