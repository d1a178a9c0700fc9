/*
 * Supplies a tiny skeleton as JSON text, so that tests can edit it or write it to a file, along
 * with a helper that parses it into ready data.
 */
#pragma once
// A small skeleton whose poses are easy to predict: "walk" moves the body 1 unit right over
// 1 s, "jump" lasts 0.5 s, "blink" switches the eyes picture from 0.1 s to 0.2 s.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/content/ComponentType.h"

// Names and array order matter to tests that address values by path, such as /bones/1/parent. A
// scale key may be a single number, as in "jump", while a translate key needs a pair. "walk" and
// "fade" state no duration, and their last keys lie at 1 s.
inline const char* kTestSkeletonJson = R"({
  "parts": {
    "round": { "art": "anim/ball_body", "size": [1, 1] },
    "eyesOpen": { "art": "anim/eyes_open", "size": [0.5, 0.25] },
    "eyesShut": { "art": "anim/eyes_closed", "size": [0.5, 0.25] }
  },
  "bones": [ { "name": "root" },
             { "name": "body", "parent": "root", "position": [0, 0.5] },
             { "name": "eyes", "parent": "body", "position": [0, 0.1], "rotation": 90 } ],
  "slots": [ { "name": "body", "bone": "body", "attachment": "round" },
             { "name": "eyes", "bone": "eyes", "attachment": "eyesOpen" } ],
  "skins": { "default": {},
             "red": { "body": { "part": "round", "color": "#ff0000" } },
             "blind": { "eyes": null } },
  "animations": {
    "walk": { "bones": { "body": { "translate": [ { "time": 0, "value": [0, 0] }, { "time": 1, "value": [1, 0] } ] } } },
    "jump": { "duration": 0.5, "bones": { "body": { "scale": [ { "time": 0, "value": 2, "curve": "stepped" },
                                                                 { "time": 0.5, "value": 1 } ] } } },
    "blink": { "duration": 0.3, "slots": { "eyes": { "attachment": [ { "time": 0.1, "value": "eyesShut" },
                                                                      { "time": 0.2, "value": "eyesOpen" } ] } } },
    "fade": { "slots": { "body": { "alpha": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] } } },
    "still": {}
  }
})";

// Parses afresh on each call, so callers do not share an object. The errors stay local: if the
// text stops being valid, a caller sees only an empty pointer.
inline std::shared_ptr<const SkeletonData> TestSkeleton() {
  std::vector<std::string> errors;
  auto data = SkeletonData::Parse(Json::parse(kTestSkeletonJson), "test.json", errors);
  return data;
}
