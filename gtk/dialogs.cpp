// The dialogs: how each is built and opened. Each fills its controls when it opens, hands
// them to the game on OK, and ends on OK, Cancel, Esc or the window manager's close. None is
// waited for: each is shown and answers through its "response" signal.
#include "gtk/dialogs.h"

#include <cstring>

#include "game/code_page.h"
#include "game/globals.h"
#include "game/layout.h"
#include "game/results_text.h"
#include "game/texts.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"

namespace {

constexpr int kFrameMargin = 8;
constexpr int kInsideMargin = 10;
constexpr int kSpacing = 6;
// Big enough for a name's 31 bytes as UTF-8 (3 bytes each) and its NUL.
constexpr size_t kShownNameSize = 3 * kScoreNameSize + 1;

GtkWidget* Label(const char* text, float xalign, GtkJustification justify) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), xalign);
  gtk_label_set_justify(GTK_LABEL(label), justify);
  return label;
}

// A dialog with its caption, its buttons and a frame around what it shows; `inside` is put
// in the frame.
GtkWidget* NewFramedDialog(GtkWidget* owner, const char* caption, const char* frameTitle,
                           GtkWidget* inside) {
  GtkWidget* dialog = GTK_WIDGET(g_object_new(GTK_TYPE_DIALOG, "use-header-bar", FALSE, nullptr));
  GtkWindow* w = GTK_WINDOW(dialog);
  gtk_window_set_title(w, caption);
  if (owner) gtk_window_set_transient_for(w, GTK_WINDOW(owner));
  gtk_window_set_modal(w, TRUE);
  gtk_window_set_destroy_with_parent(w, TRUE);
  gtk_window_set_resizable(w, FALSE);
  gtk_window_set_position(w, GTK_WIN_POS_CENTER_ON_PARENT);
  if (GameIcon()) gtk_window_set_icon(w, GameIcon());

  GtkWidget* frame = gtk_frame_new(frameTitle);
  if (frameTitle) gtk_frame_set_label_align(GTK_FRAME(frame), 0.5f, 0.5f);
  gtk_container_set_border_width(GTK_CONTAINER(frame), kFrameMargin);
  GtkWidget* padding = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_set_border_width(GTK_CONTAINER(padding), kInsideMargin);
  gtk_box_pack_start(GTK_BOX(padding), inside, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(frame), padding);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), frame, TRUE, TRUE,
                     0);
  gtk_widget_show_all(frame);
  return dialog;
}

// A push button under the frame; the buttons are centred, as the dialogs have them on Windows.
void AddButton(GtkWidget* dialog, const char* label, int response) {
  GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), label, response);
  GtkWidget* row = gtk_widget_get_parent(button);
  if (GTK_IS_BUTTON_BOX(row)) gtk_button_box_set_layout(GTK_BUTTON_BOX(row), GTK_BUTTONBOX_CENTER);
}

GtkWidget* NewAbout(GtkWidget* owner) {
  GtkWidget* inside = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2 * kSpacing);
  if (GameIcon()) {
    GtkWidget* icon = gtk_image_new_from_pixbuf(GameIcon());
    gtk_widget_set_valign(icon, GTK_ALIGN_START);
    gtk_box_pack_start(GTK_BOX(inside), icon, FALSE, FALSE, 0);
  }
  GtkWidget* texts = gtk_box_new(GTK_ORIENTATION_VERTICAL, kSpacing);
  gtk_box_pack_start(GTK_BOX(texts), Label(TXT_ABOUT_VERSION, 0, GTK_JUSTIFY_LEFT), FALSE, FALSE,
                     0);
  gtk_box_pack_start(GTK_BOX(texts), Label(TXT_ABOUT_TEXT, 0, GTK_JUSTIFY_LEFT), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(inside), texts, FALSE, FALSE, 0);
  GtkWidget* dialog = NewFramedDialog(owner, TXT_ABOUT_CAPTION, nullptr, inside);
  AddButton(dialog, TXT_OK, GTK_RESPONSE_OK);
  return dialog;
}

// Ranks, names and times in three columns, one row for each entry.
GtkWidget* NewResults(GtkWidget* owner) {
  ResultRow rows[kScoreCount];
  BuildResultRows(scoreTable, rows);
  GtkWidget* grid = gtk_grid_new();
  gtk_grid_set_column_spacing(GTK_GRID(grid), kSpacing);
  for (int rank = 0; rank < kScoreCount; ++rank) {
    const ResultRow& row = rows[rank];
    char shown[kShownNameSize];
    Utf8FromCodePage(row.name, std::strlen(row.name), shown, sizeof shown);

    GtkWidget* nameLabel = Label(shown, 0, GTK_JUSTIFY_LEFT);
    // A name wider than its column is cut with an ellipsis, within its own row.
    gtk_label_set_ellipsize(GTK_LABEL(nameLabel), PANGO_ELLIPSIZE_END);
    gtk_label_set_width_chars(GTK_LABEL(nameLabel), 16);
    gtk_label_set_max_width_chars(GTK_LABEL(nameLabel), 16);
    gtk_widget_set_hexpand(nameLabel, TRUE);
    gtk_grid_attach(GTK_GRID(grid), Label(row.rank, 1, GTK_JUSTIFY_RIGHT), 0, rank, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), nameLabel, 1, rank, 1, 1);
    gtk_grid_attach(GTK_GRID(grid), Label(row.time, 1, GTK_JUSTIFY_RIGHT), 2, rank, 1, 1);
  }
  GtkWidget* dialog = NewFramedDialog(owner, TXT_RESULTS_CAPTION, TXT_RESULTS_FRAME, grid);
  AddButton(dialog, TXT_OK, GTK_RESPONSE_OK);
  return dialog;
}

GtkWidget* NewVictory(GtkWidget* owner) {
  GtkWidget* inside = Label(TXT_VICTORY_TEXT, 0.5f, GTK_JUSTIFY_CENTER);
  GtkWidget* dialog = NewFramedDialog(owner, TXT_VICTORY_CAPTION, nullptr, inside);
  AddButton(dialog, TXT_OK, GTK_RESPONSE_OK);
  return dialog;
}

// Where the name dialog keeps its entry box, for the code that reads it.
constexpr char kNameEntryKey[] = "zelvo-name-entry";

GtkWidget* NewNameEntry(GtkWidget* owner) {
  GtkWidget* inside = gtk_box_new(GTK_ORIENTATION_VERTICAL, kSpacing);
  gtk_box_pack_start(GTK_BOX(inside), Label(TXT_NAME_TEXT, 0.5f, GTK_JUSTIFY_CENTER), FALSE, FALSE,
                     0);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_max_length(GTK_ENTRY(entry), kNameLength);
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  char shown[kShownNameSize];
  Utf8FromCodePage(gameState.lastName, std::strlen(gameState.lastName), shown, sizeof shown);
  gtk_entry_set_text(GTK_ENTRY(entry), shown);
  gtk_widget_set_halign(entry, GTK_ALIGN_CENTER);
  gtk_box_pack_start(GTK_BOX(inside), entry, FALSE, FALSE, 0);
  GtkWidget* dialog = NewFramedDialog(owner, TXT_NAME_CAPTION, nullptr, inside);
  g_object_set_data(G_OBJECT(dialog), kNameEntryKey, entry);
  AddButton(dialog, TXT_OK, GTK_RESPONSE_OK);
  AddButton(dialog, TXT_CANCEL, GTK_RESPONSE_CANCEL);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  // The player types at once: the focus in the box, the last name selected whole, so that
  // typing replaces it and Enter keeps it.
  gtk_widget_show_all(dialog);
  gtk_widget_grab_focus(entry);
  gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
  return dialog;
}

// The one message the game ever shows, over the name entry, which stays open: an empty name
// is refused.
void ShowEmptyNameMessage(GtkWidget* owner) {
  GtkWidget* message = gtk_message_dialog_new(
      GTK_WINDOW(owner),
      static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", TXT_EMPTY_NAME);
  gtk_dialog_add_button(GTK_DIALOG(message), TXT_OK, GTK_RESPONSE_OK);
  gtk_window_set_title(GTK_WINDOW(message), kGameTitle);
  gtk_window_set_position(GTK_WINDOW(message), GTK_WIN_POS_CENTER_ON_PARENT);
  g_signal_connect(message, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  gtk_window_present(GTK_WINDOW(message));
}

// Any answer closes a dialog; Victory's closing is the game's to hear of.
void OnDialogResponse(GtkDialog* dialog, int, gpointer) { gtk_widget_destroy(GTK_WIDGET(dialog)); }

void OnVictoryResponse(GtkDialog* dialog, int, gpointer window) {
  gtk_widget_destroy(GTK_WIDGET(dialog));
  if (MainWindowOpen()) VictoryClosed(AsGameWindow(static_cast<GtkWidget*>(window)));
}

// OK hands the name to the game, which may refuse it; every other answer closes the entry.
void OnNameResponse(GtkDialog* dialog, int response, gpointer) {
  if (response == GTK_RESPONSE_OK) {
    GtkWidget* entry = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(dialog), kNameEntryKey));
    if (!AcceptName(gtk_entry_get_text(GTK_ENTRY(entry)))) {
      ShowEmptyNameMessage(GTK_WIDGET(dialog));
      return;
    }
  }
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

// Shows a dialog built by NewDialog, answering through `onResponse`.
void Open(GtkWidget* dialog, GCallback onResponse, gpointer data) {
  g_signal_connect(dialog, "response", onResponse, data);
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

GtkWidget* NewDialog(int id, GtkWidget* owner) {
  switch (id) {
    case IDD_ABOUT:
      return NewAbout(owner);
    case IDD_RESULTS:
      return NewResults(owner);
    case IDD_VICTORY:
      return NewVictory(owner);
    default:
      return NewNameEntry(owner);
  }
}

void RunDialog(GtkWidget* owner, int id) {
  if (!MainWindowOpen()) return;
  Open(NewDialog(id, owner), G_CALLBACK(OnDialogResponse), nullptr);
}

bool AcceptName(const char* typed) {
  // Each character of the code page is one byte: the game cuts the name to its length.
  char name[kScoreNameMaxLength + 1];
  CodePageFromUtf8(typed, name, kScoreNameMaxLength);
  return EnterName(name) == NameEntered;
}

void ShowVictory(GameWindow* window) {
  if (!MainWindowOpen()) return;
  Open(NewDialog(IDD_VICTORY, AsWidget(window)), G_CALLBACK(OnVictoryResponse), AsWidget(window));
}

void ShowNameEntry(GameWindow* window) {
  if (!MainWindowOpen()) return;
  Open(NewDialog(IDD_NAME, AsWidget(window)), G_CALLBACK(OnNameResponse), nullptr);
}
