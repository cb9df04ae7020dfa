-- Neovim headless as an author with no configuration of their own starts it, with an installed
-- prefix's share/ among its data folders and a line or train file to open: the plugin installed
-- under PREFIX/share/nvim/site/plugin/ must have attached the file to the language server of the
-- program installed in PREFIX/bin/, which must then tell a row it does not know. Run by
-- cli/install_test.cc:
--   XDG_DATA_DIRS=PREFIX/share XDG_CONFIG_HOME=EMPTY ... nvim --headless -i NONE -n FILE \
--     -c 'luafile editors/neovim/installed_test.lua'
-- Prints what it found, one line each; exits 0 when every step held, 1 with the step that failed.
local said = {}
local function say(text) table.insert(said, text) end

local function run()
  local buffer = vim.api.nvim_get_current_buf()
  say('scripts: ' .. table.concat(vim.tbl_filter(function(s)
    return s:find('scenario_compiler', 1, true) ~= nil
  end, vim.split(vim.fn.execute('scriptnames'), '\n')), '; '))
  local client
  assert(vim.wait(10000, function()
    local _, attached = next(vim.lsp.buf_get_clients(buffer))
    client = attached or client
    return client ~= nil and client.initialized
  end, 10), 'no language server attached to ' .. vim.api.nvim_buf_get_name(buffer))
  say('filetype ' .. vim.bo[buffer].filetype)
  say('attached ' .. client.name .. ': ' .. table.concat(client.config.cmd, ' '))
  vim.api.nvim_buf_set_lines(buffer, -1, -1, false, { 'xyzzy, 100' })
  assert(vim.wait(10000, function() return #vim.diagnostic.get(buffer) > 0 end, 10),
         'the unknown row brought no diagnostic')
  for _, d in ipairs(vim.diagnostic.get(buffer)) do
    say(string.format('diagnostic %d:%d [%s]', d.lnum + 1, d.col + 1, tostring(d.code)))
  end
  client.stop()
  assert(vim.wait(5000, function() return client.is_stopped() end, 10), 'the server did not stop')
end

local ok, problem = xpcall(run, debug.traceback)
if not ok then say('FAILED: ' .. tostring(problem)) end
io.stdout:write(table.concat(said, '\n') .. '\n')
vim.cmd(ok and 'qa!' or 'cquit 1')
