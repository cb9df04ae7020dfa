-- Neovim loads this file at start from the plugin/ folder of every entry of its runtimepath.
-- Installed as PREFIX/share/nvim/site/plugin/scenario_compiler.lua, it is found with nothing in
-- init.lua wherever PREFIX/share/nvim/site is on the runtimepath: when PREFIX/share is Neovim's
-- data home (XDG_DATA_HOME, ~/.local/share unless set) or one of its data folders (XDG_DATA_DIRS,
-- /usr/local/share and /usr/share unless set), so for the prefixes ~/.local, /usr/local and /usr.
-- It loads the configuration installed beside it, PREFIX/share/nvim/site/lua/scenario_compiler.lua.
-- `vim.g.loaded_scenario_compiler = 1` in init.lua keeps it off.
if vim.g.loaded_scenario_compiler or vim.fn.has('nvim-0.7') == 0 then
  return
end
vim.g.loaded_scenario_compiler = 1
require('scenario_compiler')
