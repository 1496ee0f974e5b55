// The native program's command line, read with GLib's option parser and the toolkit's options.
#include "gtk/command_line.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "game/texts.h"
#include "zelvo_version.h"

namespace {

constexpr int kUsageError = 2;  // the shells' and getopt programs' status for a wrong usage

void PrintUsageError(const char* message) {
  std::fprintf(stderr, TXT_USAGE_ERROR, g_get_prgname(), message, g_get_prgname());
}

}  // namespace

int ReadCommandLine(int* argc, char*** argv) {
  gboolean version = FALSE;
  const GOptionEntry entries[] = {
      {"version", 0, 0, G_OPTION_ARG_NONE, &version, TXT_HELP_VERSION, nullptr},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  GOptionContext* context = g_option_context_new(nullptr);
  g_option_context_set_summary(context, ZELVO_SUMMARY ".");
  g_option_context_add_main_entries(context, entries, nullptr);
  // The toolkit's options without opening the display: --help and --version need none. Their
  // parse is where the toolkit reads its environment: main holds the theme back before it.
  g_option_context_add_group(context, gtk_get_option_group(FALSE));
  GError* error = nullptr;
  const bool parsed = g_option_context_parse(context, argc, argv, &error);
  g_option_context_free(context);

  if (!parsed) {
    PrintUsageError(error->message);
    g_error_free(error);
    return kUsageError;
  }
  if (*argc > 1) {
    gchar* message = g_strdup_printf(TXT_UNEXPECTED_ARGUMENT, (*argv)[1]);
    PrintUsageError(message);
    g_free(message);
    return kUsageError;
  }
  if (version) {
    std::printf("zelvo %s\n", ZELVO_VERSION);
    return 0;
  }
  return kStartGame;
}
