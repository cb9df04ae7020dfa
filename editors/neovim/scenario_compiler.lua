-- Neovim (0.7 or later): the language server of scenario-compiler for line files
-- (NAME_linea.txt) and train files (NAME_NUMBER-.txt). Installed as
-- PREFIX/share/nvim/site/lua/scenario_compiler.lua, it is loaded at start by the plugin installed
-- beside it (PREFIX/share/nvim/site/plugin/) when PREFIX/share is one of Neovim's data folders;
-- else put this file in ~/.config/nvim/lua/ and add `require('scenario_compiler')` to init.lua.
-- The program is `vim.g.scenario_compiler` when set, else scenario-compiler on PATH, else the
-- one installed with this file (PREFIX/bin/scenario-compiler).
local client_id = nil
local this_file = debug.getinfo(1, 'S').source:sub(2)

local function program()
  if vim.g.scenario_compiler then
    return vim.g.scenario_compiler
  end
  if vim.fn.executable('scenario-compiler') == 1 then
    return 'scenario-compiler'
  end
  local prefix = this_file:match('^(.*)/share/nvim/site/lua/scenario_compiler%.lua$')
  if prefix and vim.fn.executable(prefix .. '/bin/scenario-compiler') == 1 then
    return prefix .. '/bin/scenario-compiler'
  end
  return 'scenario-compiler'
end

local function attach(buffer)
  if not client_id or vim.lsp.get_client_by_id(client_id) == nil then
    client_id = vim.lsp.start_client({
      name = 'scenario-compiler',
      cmd = { program(), 'lsp' },
      root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(buffer), ':p:h'),
      flags = { debounce_text_changes = vim.g.scenario_compiler_debounce or 50 },
    })
  end
  vim.lsp.buf_attach_client(buffer, client_id)
end

local group = vim.api.nvim_create_augroup('scenario_compiler', { clear = true })
local patterns = { '*_linea.txt', '*-.txt' }

-- The sources are Windows-1252, as the compiler reads them: they are opened and saved so, what
-- the author sees being what is compiled ('fileencodings' is global: set for the read alone).
local kept_encodings = nil
vim.api.nvim_create_autocmd('BufReadPre', {
  group = group,
  pattern = patterns,
  callback = function()
    kept_encodings = vim.o.fileencodings
    vim.o.fileencodings = 'cp1252'
  end,
})

vim.api.nvim_create_autocmd({ 'BufReadPost', 'BufNewFile' }, {
  group = group,
  pattern = patterns,
  callback = function(args)
    if kept_encodings then
      vim.o.fileencodings = kept_encodings
      kept_encodings = nil
    end
    vim.bo[args.buf].fileencoding = 'cp1252'
    vim.bo[args.buf].filetype = 'scenario'
    attach(args.buf)
  end,
})
