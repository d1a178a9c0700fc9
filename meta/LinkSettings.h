#pragma once
// The addresses of the settings and rating pages, read once from content/config/links.json.
// A key that is missing or not text keeps its built-in value and is reported with the file
// and the key.
#include <filesystem>
#include <string>

struct LinkSettings {
  std::string supportEmail = "support@rollquest.example";
  std::string socialPage = "https://www.facebook.com/rollquestgame";
  std::string socialAppPackage = "com.facebook.katana";
  std::string socialAppLink;
  std::string storePage = "https://play.google.com/store/apps/details?id=";

  static LinkSettings Load(const std::filesystem::path& file);
  // The shipped file, read on first use and kept for the run.
  static const LinkSettings& Get();
};
