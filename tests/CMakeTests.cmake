# Tests that run the game program itself (included by the top CMakeLists.txt).

# Every shipped replay must still win its level: the game plays it headless and the summary
# line it prints at the end must say so, with no error logged on the way. One test per file,
# found when the build is set up (re-run the configure step after adding a replay).
file(GLOB RQ_REPLAY_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/content/replays/*.json)
foreach(replay IN LISTS RQ_REPLAY_FILES)
  get_filename_component(replay_name ${replay} NAME_WE)
  add_test(NAME Replay.${replay_name}
    COMMAND $<TARGET_FILE:rollquest> --headless --replay ${replay}
            --data-dir ${CMAKE_CURRENT_BINARY_DIR}/replay-data/${replay_name} --delete-data)
  set_tests_properties(Replay.${replay_name} PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software"
    PASS_REGULAR_EXPRESSION "\"result\":\"win\""
    FAIL_REGULAR_EXPRESSION "\\[error\\]"
    TIMEOUT 120
    LABELS replay)
endforeach()

# The game's folders include only folders below them (the order is in docs/ARCHITECTURE.md).
add_test(NAME Architecture.IncludeOrder
  COMMAND ${CMAKE_COMMAND} -DRQ_ROOT=${CMAKE_CURRENT_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/CheckIncludeOrder.cmake)

# The whole content folder as `rollquest --check-content` sees it: every level, prefab and
# scene loads without a problem, each level has its ball, gate and fall-out zone under the
# number its file gives, and each level's replay wins, played in one process.
add_test(NAME ContentCheck.Shipped COMMAND $<TARGET_FILE:rollquest> --check-content)
set_tests_properties(ContentCheck.Shipped PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy;SDL_RENDER_DRIVER=software"
  TIMEOUT 900
  LABELS content)
