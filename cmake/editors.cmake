# The editor support that `cmake --install` installs and the release archives carry: the VS Code
# extension (editors/vscode/ packaged as scenario-compiler.vsix) and the Neovim configuration
# (editors/neovim/).
#
# The extension is packaged by the npm tool vsce from editors/vscode/node_modules (setup.sh
# installs the npm packages), as a file of this build: build/NAME/scenario-compiler.vsix, made
# with `all` whenever node, npm and vsce are there when the build is configured. Without them the
# program still builds and installs, without the extension (`cmake --install` passes it over),
# and the `package` target fails, naming what is missing (cmake/package_extension.cmake.in):
# the archives always carry the extension.
set(SC_VSCODE ${CMAKE_SOURCE_DIR}/editors/vscode)
set(SC_VSCE ${SC_VSCODE}/node_modules/.bin/vsce)
unset(SC_VSIX CACHE)  # once a path the archives took the extension from; now the build's own
set(SC_VSIX ${CMAKE_BINARY_DIR}/scenario-compiler.vsix)
# The build host's programs, in a cross build too (vsce runs node, and npm to list the packages).
find_program(SC_NODE node)
find_program(SC_NPM npm)
if(SC_NODE AND SC_NPM AND EXISTS ${SC_VSCE})
  set(SC_VSIX_BUILT ON)
  # What vsce packs: the extension's files (.vscodeignore leaves test/ out) and its dependencies'
  # packages, which npm's own record in node_modules stands for.
  file(GLOB SC_VSCODE_FILES CONFIGURE_DEPENDS ${SC_VSCODE}/*.js ${SC_VSCODE}/*.json
       ${SC_VSCODE}/*.md ${SC_VSCODE}/.vscodeignore ${SC_VSCODE}/syntaxes/*)
  if(EXISTS ${SC_VSCODE}/node_modules/.package-lock.json)
    list(APPEND SC_VSCODE_FILES ${SC_VSCODE}/node_modules/.package-lock.json)
  endif()
  add_custom_command(OUTPUT ${SC_VSIX}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${SC_VSIX}
    COMMAND ${SC_NODE} ${SC_VSCE} package --skip-license --allow-missing-repository
            --out ${SC_VSIX}
    WORKING_DIRECTORY ${SC_VSCODE}
    DEPENDS ${SC_VSCODE_FILES}
    COMMENT "Packaging the VS Code extension as scenario-compiler.vsix"
    VERBATIM)
  add_custom_target(scenario-compiler-vsix ALL DEPENDS ${SC_VSIX})
else()
  set(SC_VSIX_BUILT OFF)
  message(STATUS "No node, npm or editors/vscode/node_modules/.bin/vsce (./setup.sh --tests installs "
                 "them): the VS Code extension is not built, `cmake --install` leaves it out and "
                 "the package target fails")
endif()

if(WIN32)
  # One folder, beside the .exe: the extension, and the Neovim configuration to copy into
  # %LOCALAPPDATA%\nvim\lua\ (README-windows.txt says how).
  install(FILES ${SC_VSIX} DESTINATION . OPTIONAL)
  install(FILES editors/neovim/scenario_compiler.lua DESTINATION .)
else()
  install(FILES ${SC_VSIX} DESTINATION ${CMAKE_INSTALL_DATADIR}/scenario-compiler OPTIONAL)
  # Where Neovim looks by itself: PREFIX/share/nvim/site is on its runtimepath when PREFIX/share
  # is its XDG_DATA_HOME (~/.local/share) or one of its XDG_DATA_DIRS (/usr/local/share and
  # /usr/share unless set otherwise). It loads plugin/*.lua at start, and that file requires
  # lua/scenario_compiler.lua.
  install(FILES editors/neovim/scenario_compiler.lua
          DESTINATION ${CMAKE_INSTALL_DATADIR}/nvim/site/lua)
  install(FILES editors/neovim/plugin/scenario_compiler.lua
          DESTINATION ${CMAKE_INSTALL_DATADIR}/nvim/site/plugin)
endif()
