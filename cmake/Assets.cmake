# Copies the hand-written assets into build/assets and runs the generators of
# tools/ to add sprites, sounds, music and the font. The generators are
# deterministic, so the repository keeps recipes instead of binaries.
set(BJ_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)

file(GLOB_RECURSE BJ_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(BJ_ASSET_STAMP ${CMAKE_BINARY_DIR}/assets.copied.stamp)
add_custom_command(
  OUTPUT ${BJ_ASSET_STAMP}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${BJ_ASSETS_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${BJ_ASSET_STAMP}
  DEPENDS ${BJ_ASSET_FILES}
  COMMENT "Copying hand-written assets")
set(BJ_ASSET_OUTPUTS ${BJ_ASSET_STAMP})

set(BJ_GENERATED_ASSET_OUTPUTS "")
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/CMakeLists.txt)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR}/tools)
endif()

# The generated files are made by rules of the tools/ directory; Makefile
# generators only see such rules through a target of that directory.
add_custom_target(assets ALL DEPENDS ${BJ_ASSET_OUTPUTS})
if(TARGET bj_generated_assets)
  add_dependencies(assets bj_generated_assets)
endif()
# Sheets show what the build generated, so they come after it.
if(TARGET sheets)
  add_dependencies(sheets assets)
endif()

# The asset catalogue test decodes every picture with cairo. The test targets
# are made later (tests/), so the link is added when this directory ends.
function(bj_link_cairo_to_asset_test)
  if(TARGET test_presentation)
    target_link_libraries(test_presentation PRIVATE PkgConfig::CAIRO)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL bj_link_cairo_to_asset_test)
