/*
 * Turns the program's arguments into a CommandLineOptions or one line of error text, driven by a
 * constant table whose rows carry an option's name, value placeholder, help text and a function
 * that checks and stores the value. Parse walks the arguments from left to right, finds each
 * option's row and calls its function; the first failure ends the walk. The word prefs hands the
 * rest of the line to ParsePrefs instead. Usage prints the same table, so a new row is both parsed
 * and listed without further code.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/NumberParse.h"

namespace {

using Options = CommandLineOptions;
// Stores the value of an option; returns the reason when the value is unusable.
using Apply = std::string (*)(Options&, std::string_view value);

// The texts are views, so they must point at storage that outlives the table, as string literals
// do. The function is a plain pointer, so the lambdas that fill it cannot capture anything.
struct OptionSpec {
  std::string_view name;
  std::string_view meta;  // empty: a switch without a value
  std::string_view help;
  Apply apply;
};

// The whole text must be one finite number: "2.5" gives 2.5, while "2.5s" fails because reading
// stops before its end. Negative numbers pass here; the --seconds row refuses them with a message
// of its own.
std::optional<double> ParseSeconds(std::string_view text) {
  double v = 0;
  auto [end, ec] = NumberParse::FromChars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Serves level indexes and both halves of --size. std::from_chars skips no spaces and takes no
// plus sign, so " 3" and "+3" fail, as do "3x" and a number too big for int; "007" gives 7.
std::optional<int> ParseIndex(std::string_view text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < 0) return std::nullopt;
  return v;
}

std::string Quoted(std::string_view text) { return fmt::format("'{}'", text); }

// The field is written after the check, so a bad value leaves it unset. No upper limit is applied
// here.
std::string LevelIndex(std::optional<int>& field, std::string_view value) {
  auto n = ParseIndex(value);
  if (!n) return fmt::format("{} is not a level index (a whole number from 0)", Quoted(value));
  field = *n;
  return {};
}

// An empty value gets here through the form "--record=". Whether the path exists or can be written
// is not looked at.
std::string NonEmptyPath(std::optional<std::filesystem::path>& field, std::string_view value) {
  if (value.empty()) return "needs a file or folder name, not an empty text";
  field = std::filesystem::path(value);
  return {};
}

// Kept in the order the help lists them.
constexpr std::array kOptions = {
    OptionSpec{"--help", "", "show this help and exit", [](Options& o, std::string_view) { o.help = true; return std::string(); }},
    OptionSpec{"--headless", "", "run without window or audio on a virtual clock, then print a JSON summary line",
               [](Options& o, std::string_view) { o.headless = true; return std::string(); }},
    OptionSpec{"--seconds", "S", "run S seconds of game time, then quit (headless default: 5)",
               [](Options& o, std::string_view v) {
                 auto s = ParseSeconds(v);
                 if (!s) return fmt::format("{} is not a number of seconds", Quoted(v));
                 if (*s < 0) return fmt::format("{} is negative; give 0 or more seconds", Quoted(v));
                 o.seconds = *s;
                 return std::string();
               }},
    OptionSpec{"--data-dir", "DIR",
               "folder for preferences and logs (default $XDG_DATA_HOME/rollquest, else ~/.local/share/rollquest)",
               [](Options& o, std::string_view v) { return NonEmptyPath(o.dataDir, v); }},
    OptionSpec{"--level", "G", "start the level with global index G (from 0) directly",
               [](Options& o, std::string_view v) { return LevelIndex(o.level, v); }},
    OptionSpec{"--replay", "FILE", "feed the recorded control timeline FILE",
               [](Options& o, std::string_view v) { return NonEmptyPath(o.replay, v); }},
    OptionSpec{"--record", "FILE", "write the control timeline of this run to FILE",
               [](Options& o, std::string_view v) { return NonEmptyPath(o.record, v); }},
    OptionSpec{"--screenshot", "FILE.png", "write what the screen shows at the end of the run",
               [](Options& o, std::string_view v) { return NonEmptyPath(o.screenshot, v); }},
    OptionSpec{"--clock", "YYYY-MM-DDTHH:MM:SS", "start the local clock at that moment (it then runs with the game)",
               [](Options& o, std::string_view v) {
                 auto c = CommandLine::ParseClock(v);
                 if (!c) return fmt::format("{} is not a local date and time like 2026-12-23T10:00:00", Quoted(v));
                 o.clock = *c;
                 return std::string();
               }},
    OptionSpec{"--scene", "NAME", "start in the scene NAME",
               [](Options& o, std::string_view v) {
                 // The std::string is spelled out because the lambda's return type is deduced: a
                 // bare literal here would disagree with the other return and not compile.
                 if (v.empty()) return std::string("needs a scene name, not an empty text");
                 o.scene = std::string(v);
                 return std::string();
               }},
    OptionSpec{"--trace", "", "log platform calls and game events while running",
               [](Options& o, std::string_view) { o.trace = true; return std::string(); }},
    OptionSpec{"--size", "WxH", "the window's size, or the picture a headless run draws (default 1280x720)",
               [](Options& o, std::string_view v) {
                 // Splits at the first small x: "1280x720" gives 1280 and 720. A further x stays
                 // in the right half, which then fails as a number.
                 const size_t x = v.find('x');
                 auto w = x == std::string_view::npos ? std::nullopt : ParseIndex(v.substr(0, x));
                 auto h = x == std::string_view::npos ? std::nullopt : ParseIndex(v.substr(x + 1));
                 if (!w || !h) return fmt::format("{} is not a size: write WIDTHxHEIGHT in pixels, e.g. 1280x720", Quoted(v));
                 // Both limits are inclusive: 320x240 passes and 319x240 does not.
                 if (*w < 320 || *w > 7680 || *h < 240 || *h > 4320)
                   return fmt::format("{} is out of range: from 320x240 to 7680x4320", Quoted(v));
                 o.size = {*w, *h};
                 return std::string();
               }},
    OptionSpec{"--profile", "", "measure the run: frame times (headless runs then draw every frame), first frame, level starts",
               [](Options& o, std::string_view) { o.profile = true; return std::string(); }},
    OptionSpec{"--check-content", "",
               "load every level, prefab and scene, play every level's replay; print each problem and exit 1 on any",
               [](Options& o, std::string_view) { o.checkContent = true; return std::string(); }},
    OptionSpec{"--test-level", "N", "test-level mode: the start button plays level N (from 0) without spending a heart",
               [](Options& o, std::string_view v) { return LevelIndex(o.testLevel, v); }},
    OptionSpec{"--delete-data", "", "erase every stored preference and the player record at start",
               [](Options& o, std::string_view) { o.deleteData = true; return std::string(); }},
    OptionSpec{"--test-ads", "", "adverts test switch: no interstitials or banners, rewarded videos succeed at once",
               [](Options& o, std::string_view) { o.testAds = true; return std::string(); }},
    OptionSpec{"--offline", "", "run as if the device had no network: no adverts load, rewarded videos are not offered",
               [](Options& o, std::string_view) { o.offline = true; return std::string(); }},
    OptionSpec{"--no-log", "", "write no diagnostic log lines",
               [](Options& o, std::string_view) { o.noLog = true; return std::string(); }},
    OptionSpec{"--verbose", "", "print the diagnostic info lines too, not only warnings and errors",
               [](Options& o, std::string_view) { o.verbose = true; return std::string(); }},
    OptionSpec{"--test-mode", "", "a fresh player record starts with the tester's theme progress",
               [](Options& o, std::string_view) { o.testMode = true; return std::string(); }},
};

// Names must match in full, so "--head" is not found. The pointer leads into the constant table
// and needs no release.
const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : kOptions)
    if (spec.name == name) return &spec;
  return nullptr;
}

// Everything after the word `prefs` belongs to the subcommand, so a KEY or TEXT may start with "--".
std::string ParsePrefs(const std::vector<std::string>& args, size_t first, Options& o) {
  // The caller passes the index after the word prefs, at most args.size(), so the subtraction
  // cannot wrap.
  const size_t count = args.size() - first;
  if (count == 0) return "prefs needs an action: list, get KEY, set KEY TEXT or delete KEY";
  const std::string& action = args[first];
  Options::Prefs p;
  // How many arguments must follow the action.
  size_t wanted = 0;
  if (action == "list") {
    p.action = Options::PrefsAction::List;
    wanted = 0;
  } else if (action == "get") {
    p.action = Options::PrefsAction::Get;
    wanted = 1;
  } else if (action == "set") {
    p.action = Options::PrefsAction::Set;
    wanted = 2;
  } else if (action == "delete") {
    p.action = Options::PrefsAction::Delete;
    wanted = 1;
  } else {
    return fmt::format("prefs: unknown action {} (use list, get KEY, set KEY TEXT or delete KEY)", Quoted(action));
  }
  const size_t given = count - 1;
  // Only set wants two arguments, so if one was given and still too few are there, the missing one
  // is TEXT.
  if (given < wanted) return fmt::format("prefs {}: missing {}", action, given == 0 ? "KEY" : "TEXT");
  // Names the first surplus argument: in "prefs get a b", first is 1 and wanted is 1, so args[3],
  // "b", is reported.
  if (given > wanted) return fmt::format("prefs {}: unexpected argument {}", action, Quoted(args[first + 1 + wanted]));
  if (wanted >= 1) p.key = args[first + 1];
  if (wanted >= 2) p.value = args[first + 2];
  // Only the KEY must not be empty; set accepts an empty TEXT.
  if (wanted >= 1 && p.key.empty()) return fmt::format("prefs {}: the KEY is empty", action);
  // Stored last, so a failed subcommand leaves o.prefs unset.
  o.prefs = std::move(p);
  return {};
}

}  // namespace

// The length test alone refuses a date without a time, a fraction of a second or a zone suffix;
// ParseIso judges the characters themselves.
std::optional<DateTime> CommandLine::ParseClock(std::string_view text) {
  // Exactly YYYY-MM-DDTHH:MM:SS: a fixed shape leaves no doubt about which field is which.
  if (text.size() != 19) return std::nullopt;
  return DateTime::ParseIso(text);
}

// Parsing uses views into this local vector. That is sound because the options and error text in
// the result hold their own copies.
CommandLine::Result CommandLine::Parse(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return Parse(args);
}

// Options stored before an error stay in the result, so callers must test Ok() first. When an
// option is repeated, the last value wins.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
  Result r;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Seen only where an option could stand: in "--scene prefs" the word has already been taken as
    // the scene's name.
    if (arg == "prefs") {
      r.error = ParsePrefs(args, i + 1, r.options);
      return r;
    }
    // A test for the prefix "--"; a single dash, as in "-h", counts as an unexpected argument.
    if (arg.rfind("--", 0) != 0) {
      r.error = fmt::format("unexpected argument {}", Quoted(arg));
      return r;
    }
    // The first "=" splits, so "--scene=a=b" has the value "a=b". Without one, eq is npos and
    // substr takes the whole argument as the name.
    const size_t eq = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(0, eq);
    const OptionSpec* spec = FindOption(name);
    if (!spec) {
      r.error = fmt::format("unknown option {}", Quoted(name));
      return r;
    }
    std::string_view value;
    if (spec->meta.empty()) {
      // Even "--trace=" with nothing after the sign is refused.
      if (eq != std::string::npos) {
        r.error = fmt::format("{} takes no value (got {})", name, Quoted(arg.substr(eq + 1)));
        return r;
      }
    } else if (eq != std::string::npos) {
      // This form can also carry an empty value or one that starts with "--"; the row's function
      // decides whether it is usable.
      value = std::string_view(arg).substr(eq + 1);
    } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
      // A following option is not taken as the value: "--seconds --headless" is a slip.
      value = args[++i];
    } else {
      // Reached at the end of the line or before another "--" word. A single dash does not count,
      // so "--seconds -1" goes on to be refused as negative.
      r.error = fmt::format("{} needs a value ({})", name, spec->meta);
      return r;
    }
    // An empty text means the value was stored; anything else is the reason, to which the option's
    // name is added.
    if (std::string why = spec->apply(r.options, value); !why.empty()) {
      r.error = fmt::format("{}: {}", name, why);
      return r;
    }
  }
  return r;
}

std::string CommandLine::Usage() {
  std::string out =
      "Usage: rollquest [OPTIONS]\n"
      "       rollquest [--data-dir DIR] prefs list | get KEY | set KEY TEXT | delete KEY\n"
      "\n"
      "Roll Quest, a physics platformer. Without options the game opens in a window.\n"
      "\n"
      "Options (a value may also be given as --option=VALUE):\n";
  // The longest row sets the help column: "--clock YYYY-MM-DDTHH:MM:SS" takes 7 + 1 + 19 = 27
  // characters.
  size_t width = 0;
  for (const OptionSpec& spec : kOptions) width = std::max(width, spec.name.size() + 1 + spec.meta.size());
  for (const OptionSpec& spec : kOptions) {
    std::string left = spec.meta.empty() ? std::string(spec.name) : fmt::format("{} {}", spec.name, spec.meta);
    // The inner braces take the column width from the argument after left.
    out += fmt::format("  {:<{}}  {}\n", left, width, spec.help);
  }
  out +=
      "\n"
      "Preferences (for support; close the game first, it rewrites its record when it saves):\n"
      "  prefs list             every key as KEY<TAB>TYPE<TAB>VALUE, control characters escaped\n"
      "  prefs get KEY          print the value of KEY; exit 1 when it is absent\n"
      "  prefs set KEY TEXT     store TEXT under KEY (a number or true/false for a key that holds one)\n"
      "  prefs delete KEY       remove KEY; exit 1 when it is absent\n"
      "\n"
      "Exit codes: 0 done, 1 failed (missing key, unusable store), 2 bad command line.\n";
  return out;
}
