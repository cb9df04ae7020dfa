// export: writes the built-in scenario's two source files, the starting point of an author's
// own scenario, and leaves everything else alone. A file of a source's name that holds other
// bytes is most likely the author's edited copy: export replaces none unless told to (--force),
// and looks at both before it writes either, so a refusal writes nothing.
#include <ostream>

#include "form1/form1.h"
#include "files/atomic_file.h"
#include "files/file_names.h"
#include "builtin/builtin_scenario.h"
#include "platform/file_kind.h"
#include "platform/regular_file.h"
#include "cli/args.h"
#include "cli/commands.h"

namespace {

struct source_file {
  std::string path;
  std::string bytes;
};

// What stands at a source's path, as export finds it before writing.
struct target {
  bool same = false;    // a file already there holds the very bytes: it is left as it is
  std::string refusal;  // why export will not replace what is there; empty when it may
};

const char* special_kind(file_kind kind) {
  switch (kind) {
    case file_kind::folder: return "a folder";
    case file_kind::fifo: return "a FIFO";
    case file_kind::socket: return "a socket";
    case file_kind::device: return "a device";
    default: return nullptr;
  }
}

// What a link at a source's path leads to, when it is not the built-in source itself.
std::string link_target(const regular_file_read& read) {
  if (read.kind == file_kind::missing) return "to nothing";
  if (!read.error.empty()) return "that cannot be read (" + read.error + ")";
  if (read.kind == file_kind::regular) return "to a file that differs from the built-in source";
  return "to something other than a file";
}

target look_at(const source_file& source, bool force) {
  const std::string& path = source.path;
  const file_kind entry = kind_of_entry(path);
  if (entry == file_kind::missing) return {};
  // Only a file or a link is ever replaced, --force or not: a folder, a FIFO, a device or a
  // socket of a source's name was put there for another purpose.
  if (const char* kind = special_kind(entry))
    return {false, path + " is " + kind + ", not a file; export wrote nothing: move it away or "
                                          "write into another folder (--out DIR)"};
  // Read no more than the source's size: a longer file differs anyway.
  const regular_file_read now = read_regular_file(path, source.bytes.size());
  if (now.ok && now.bytes == source.bytes) return {true, {}};
  if (force) return {};
  const std::string what_to_do = ", so export wrote nothing: move it away or give --force";
  // A link is replaced as a link: the new file takes its name and what it led to is untouched.
  if (entry == file_kind::other)
    return {false, path + " is a link " + link_target(now) +
                       "; export would replace the link with a file" + what_to_do};
  if (!now.error.empty())
    return {false, path + " exists but cannot be read (" + now.error +
                       "); export cannot tell whether it holds your edits" + what_to_do};
  return {false, path + " exists and differs from the built-in source; export would replace "
                        "your edits" + what_to_do};
}

// The two sources as the built-in run writes them, each with its path in the output folder.
std::vector<source_file> builtin_sources(Form1& form) {
  form.memory_files.emplace();
  form.dati_linea();
  form.dati_treno();
  std::vector<source_file> sources;
  for (const std::string& name :
       {line_file_name(form.route_name), train_file_name(form.route_name, form.train_number)})
    sources.push_back({form.path_of(name), std::move((*form.memory_files)[name])});
  form.memory_files.reset();
  return sources;
}

}  // namespace

int run_export(const std::vector<std::string>& args, command_io& io) {
  const command& self = *find_command("export");
  parsed_args a = parse_args(args, {{"--out", true}, {"--force", false}});
  if (!a.error.empty()) return usage_error(self, io.diagnostics, a.error);
  if (!a.positional.empty()) return usage_error(self, io.diagnostics, "unexpected " + a.positional[0]);

  Form1 form;
  form.console = &io.console;
  form.diagnostics.send_to([&](const diagnostic& d) { io.diagnostics.report(d); });
  form.program_folder = a.value("--out", ".");
  form.route_name = builtin_route_name;
  form.train_number = builtin_train_number;
  return run_reporting(io.diagnostics, [&] {
    const std::vector<source_file> sources = builtin_sources(form);
    std::vector<const source_file*> to_write, kept;
    bool refused = false;
    for (const source_file& source : sources) {
      const target t = look_at(source, a.has("--force"));
      if (!t.refusal.empty()) io.diagnostics.tell(t.refusal);
      refused = refused || !t.refusal.empty();
      (t.same ? kept : to_write).push_back(&source);
    }
    if (refused) return static_cast<int>(exit_file_fault);
    for (const source_file* source : kept)
      io.diagnostics.tell(source->path + " already holds the built-in source; left as it is");
    // Both files are replaced together, or neither is.
    file_set files;
    files.fill([&] {
      for (const source_file* source : to_write) files.add(source->path).write(source->bytes);
    });
    files.commit();
    // Standard output lists where the sources are, written now or already there.
    for (const source_file& source : sources) io.out << source.path << '\n';
    return static_cast<int>(exit_clean);
  });
}
