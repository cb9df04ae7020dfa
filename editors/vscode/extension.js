// Starts `scenario-compiler lsp` for line files (NAME_linea.txt) and train files
// (NAME_NUMBER-.txt); everything else is the server's.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const command = vscode.workspace.getConfiguration('scenarioCompiler').get('path') || 'scenario-compiler';
  const server = { command, args: ['lsp'] };
  client = new LanguageClient('scenario-compiler', 'scenario-compiler', { run: server, debug: server }, {
    documentSelector: [
      { scheme: 'file', language: 'scenario-line' },
      { scheme: 'file', language: 'scenario-train' },
    ],
  });
  context.subscriptions.push(client);
  context.subscriptions.push(vscode.commands.registerCommand('scenarioCompiler.openSettings', openSettings));
  return client.start();
}

// The settings check, compile, serve and the language server all read: the file
// scenario-compiler.flags beside the active source, made with a commented start when missing.
const kSettingsStart = [
  '# scenario-compiler.flags: the options every check of this folder\'s sources takes, one a line',
  '# (scenario-compiler help check lists them and the warning kinds). For instance:',
  '# -Wno-overwrite',
  '# -Wno-timetable-tight',
  '# --braking-from-mass',
  '# --werror',
  '# --max-diagnostics 0',
  '# --encoding utf-8',
  '',
].join('\n');

async function openSettings() {
  const editor = vscode.window.activeTextEditor;
  if (!editor || editor.document.uri.scheme !== 'file') {
    vscode.window.showInformationMessage('Open a line or train file first: the settings stand beside it.');
    return;
  }
  const folder = vscode.Uri.joinPath(editor.document.uri, '..');
  const settings = vscode.Uri.joinPath(folder, 'scenario-compiler.flags');
  try {
    await vscode.workspace.fs.stat(settings);
  } catch {
    await vscode.workspace.fs.writeFile(settings, Buffer.from(kSettingsStart, 'utf8'));
  }
  await vscode.window.showTextDocument(settings);
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
