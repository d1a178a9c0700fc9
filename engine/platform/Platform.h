#pragma once
// What the game asks of the device: where its data lives, the system language, vibration,
// network reachability, opening addresses, installed packages and the app's identity.
//
// Each operation has a desktop and a headless behaviour. Headless runs are deterministic:
// nothing is handed to the operating system, and tests can pin every answer with the
// Set...ForTests calls (cleared by ResetForTests).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Platform {
 public:
  enum class Mode { Desktop, Headless };

  static void SetMode(Mode mode);
  static Mode GetMode();
  static bool IsHeadless() { return GetMode() == Mode::Headless; }

  // Headless trace: platform calls that have no visible effect (vibration, opened addresses)
  // are written to the log.
  static void SetTrace(bool on);
  static bool IsTracing();

  // The folder for preferences, logs and analytics: the one given on the command line, else
  // $XDG_DATA_HOME/rollquest, else ~/.local/share/rollquest.
  static void SetDataDir(std::optional<std::filesystem::path> dir);
  static std::filesystem::path DataDir();
  static std::filesystem::path DefaultDataDir();
  // The folder the running program was started from; empty when the system cannot tell.
  static std::filesystem::path ExecutableDir();

  // The system language as an English name ("English", "Vietnamese", "Korean", ...), or
  // "Unknown". Both read the locale variables (LC_ALL, LC_MESSAGES, LANG, the first set one);
  // when none is set, desktop asks SDL for the preferred locales and headless says "Unknown".
  static std::string SystemLanguage();
  // "vi_VN.UTF-8", "pt-BR", "zh_Hans" → English name of the language; "C"/"POSIX" → "English".
  static std::string LanguageNameFromLocale(std::string_view locale);

  // Desktop: nothing to shake. Headless: counted, and logged when tracing.
  static void Vibrate();
  static int VibrationCount();

  static bool IsNetworkReachable();

  // Only https:, mailto: and app-store addresses are opened; anything else is refused with a
  // logged error and false. Desktop hands the address to SDL_OpenURL (never to a shell);
  // headless only records it.
  static bool OpenURL(const std::string& url);
  static bool IsAllowedURL(std::string_view url);
  static const std::vector<std::string>& OpenedURLs();
  // Form encoding for an address: letters, digits and -_.~ stay, a blank becomes '+', every
  // other byte becomes %XX.
  static std::string EscapeURL(std::string_view text);

  // Package names of the installed apps (a desktop has none).
  static std::vector<std::string> InstalledPackages();

  static std::string PackageId() { return "com.rollquest.game"; }
  static std::string ProductName() { return "Roll Quest"; }
  static std::string Version() { return "0.1.0"; }

  static void SetSystemLanguageForTests(std::optional<std::string> name);
  static void SetNetworkReachableForTests(std::optional<bool> reachable);
  static void SetInstalledPackagesForTests(std::optional<std::vector<std::string>> packages);
  static void ResetForTests();
};
