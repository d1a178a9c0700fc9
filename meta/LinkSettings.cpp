/*
 * Reads the link addresses from a JSON file on top of the defaults in the struct. An unreadable
 * file or a document that is not an object leaves all defaults in place, while a bad key leaves
 * just its own. Get keeps one loaded copy in the world's services and hands out a reference to it.
 */
#include "meta/LinkSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

LinkSettings LinkSettings::Load(const std::filesystem::path& file) {
  LinkSettings links;
  std::ifstream in(file);
  if (!in) {
    Log::WarningF("links: cannot read {}; the built-in addresses hold", file.string());
    return links;
  }
  // With exceptions off, a syntax error yields a discarded value instead of a throw; that is not
  // an object either, so the check below covers both cases.
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    Log::WarningF("links: {} is not a JSON object; the built-in addresses hold", file.string());
    return links;
  }
  auto text = [&](const char* key, std::string& into) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_string()) {
      Log::WarningF("links: {}: /{} is not text; kept \"{}\"", file.string(), key, into);
      return;
    }
    into = it->get<std::string>();
  };
  text("supportEmail", links.supportEmail);
  text("socialPage", links.socialPage);
  text("socialAppPackage", links.socialAppPackage);
  text("socialAppLink", links.socialAppLink);
  text("storePage", links.storePage);
  return links;
}

const LinkSettings& LinkSettings::Get() {
  struct Held {
    bool loaded = false;
    LinkSettings links;
  };
  Held& held = World::Get().Services().State<Held>();
  // The flag is set even when Load fell back to the defaults, so a bad file is read and reported
  // once, not on every call.
  if (!held.loaded) {
    held.links = Load(ContentLoader::PathOf("config/links.json"));
    held.loaded = true;
  }
  return held.links;
}
