// The dialogs: how each is built and opened. Each fills its controls when it opens, hands
// them to the game on OK, and ends on OK, Cancel, Esc or the window manager's close. None is
// waited for: each is shown and answers through its "response" signal.
#include "gtk/dialogs.h"

#include <cstring>

#include "game/game_state.h"
#include "game/run.h"
#include "game/layout.h"
#include "game/results_text.h"
#include "game/texts.h"
#include "gtk/game_window.h"
#include "gtk/skin.h"
#include "gtk/theme.h"

namespace {


// The style class of the dialogs, which their look below is given to.
constexpr char kDialogClass[] = "zelvo-dialog";
// The templates' face at 8 points has letters 6 pixels wide on average (the 52 letters of the
// alphabet within 286 to 337 pixels): a wider face of the desktop's is taken smaller, so that
// each text fits the place the template gives it, as on Windows.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr double kTemplatePoints = 8;
constexpr int kTemplateAlphabetPixels = 6 * 52;

double DialogPoints() {
  GtkSettings* settings = gtk_settings_get_default();
  gchar* name = nullptr;
  if (settings) g_object_get(settings, "gtk-font-name", &name, nullptr);
  PangoFontDescription* font = pango_font_description_from_string(name ? name : "Sans");
  g_free(name);
  pango_font_description_set_size(font, static_cast<int>(kTemplatePoints * PANGO_SCALE));
  PangoContext* context = gdk_pango_context_get();
  PangoLayout* letters = pango_layout_new(context);
  pango_layout_set_font_description(letters, font);
  pango_layout_set_text(letters, kAlphabet, -1);
  int width, height;
  pango_layout_get_pixel_size(letters, &width, &height);
  g_object_unref(letters);
  g_object_unref(context);
  pango_font_description_free(font);
  const int baseX = (width / 26 + 1) / 2;
  return baseX > 6 ? kTemplatePoints * kTemplateAlphabetPixels / width : kTemplatePoints;
}

// The dialogs' look, loaded when the first one opens (the main window draws only the skin):
// text of the templates' 8 points (narrowed by DialogPoints), buttons and boxes no larger than the
// places the templates give them, and the default button marked with a dark edge inside its
// border.
void LoadDialogStyle() {
  LoadTheme();
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  // Written with a point whatever the locale, as CSS reads it.
  gchar points[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(points, sizeof points, "%.1f", DialogPoints());
  gchar* style = g_strdup_printf(
      ".zelvo-dialog { font-size: %spt; }\n"
      ".zelvo-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }\n"
      ".zelvo-dialog button.default { box-shadow: inset 0 0 0 1px @theme_fg_color; }\n"
      ".zelvo-dialog entry { min-height: 0; padding: 0 3px; }\n",
      points);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, style, -1, nullptr);
  g_free(style);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

// A dialog laid out as the Windows program's templates lay theirs out (resources/zelvo.rc),
// in their dialog units: a quarter of the template font's average character width across and
// an eighth of its height down, which for its 8-point face at 96 DPI are 6 and 13 pixels, so
// that each dialog is the Windows one's size. The toolkit's scale enlarges them with the rest.
constexpr int kBaseX = 6, kBaseY = 13;
struct Template {
  GtkWidget* dialog;
  GtkWidget* place;  // the fixed container the controls are put in
  int baseX, baseY;

  int X(int units) const { return (units * baseX + 2) / 4; }
  int Y(int units) const { return (units * baseY + 4) / 8; }

  // Puts `widget` at (x, y), w x h, all in dialog units.
  void Put(GtkWidget* widget, int x, int y, int w, int h) const {
    gtk_widget_set_size_request(widget, X(x + w) - X(x), Y(y + h) - Y(y));
    gtk_fixed_put(GTK_FIXED(place), widget, X(x), Y(y));
  }
};

GtkWidget* Label(const char* text, float xalign, GtkJustification justify) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), xalign);
  gtk_label_set_yalign(GTK_LABEL(label), 0);
  gtk_label_set_justify(GTK_LABEL(label), justify);
  return label;
}

// Set on a dialog whose frame, centred on its owner's, takes the half pixel left over to the
// right rather than the left, as the Windows message box places itself.
constexpr char kRoundsRightKey[] = "zelvo-centre-rounds-right";

// Keeps a dialog's frame (the window manager's, when it draws one) centred on its owner once
// the dialog is on the screen and its frame is known.
gboolean CentreFramed(GtkWidget* dialog, GdkEvent*, gpointer) {
  GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(dialog));
  GdkWindow* mine = gtk_widget_get_window(dialog);
  GdkWindow* theirs = owner ? gtk_widget_get_window(GTK_WIDGET(owner)) : nullptr;
  if (!mine || !theirs) return FALSE;
  GdkRectangle framed, under;
  gdk_window_get_frame_extents(mine, &framed);
  gdk_window_get_frame_extents(theirs, &under);
  if (g_object_get_data(G_OBJECT(dialog), kRoundsRightKey)) ++under.width;
  const Point at = CenteredOrigin(
      {framed.x, framed.y, framed.x + framed.width, framed.y + framed.height},
      {under.x, under.y, under.x + under.width, under.y + under.height});
  if (at.x != framed.x || at.y != framed.y) gtk_window_move(GTK_WINDOW(dialog), at.x, at.y);
  return FALSE;
}

// A dialog of `width` x `height` dialog units with its caption, centred on its owner; its
// controls go into its template's place.
Template NewTemplate(GtkWidget* owner, const char* caption, int width, int height) {
  LoadDialogStyle();
  GtkWidget* dialog = GTK_WIDGET(g_object_new(GTK_TYPE_DIALOG, "use-header-bar", FALSE, nullptr));
  GtkWindow* w = GTK_WINDOW(dialog);
  gtk_style_context_add_class(gtk_widget_get_style_context(dialog), kDialogClass);
  gtk_window_set_title(w, caption);
  if (owner) gtk_window_set_transient_for(w, GTK_WINDOW(owner));
  gtk_window_set_modal(w, TRUE);
  gtk_window_set_destroy_with_parent(w, TRUE);
  gtk_window_set_resizable(w, FALSE);
  gtk_window_set_position(w, GTK_WIN_POS_CENTER_ON_PARENT);
  if (GameIcon()) gtk_window_set_icon(w, GameIcon());
  g_signal_connect(dialog, "map-event", G_CALLBACK(CentreFramed), nullptr);

  // The controls take the whole window, as on Windows: the dialog's own row of buttons is
  // not used, and the content has no border of its own.
  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(content), 0);
  gtk_box_set_spacing(GTK_BOX(content), 0);
  GtkWidget* box = gtk_widget_get_parent(content);
  gtk_container_set_border_width(GTK_CONTAINER(box), 0);
  GList* parts = gtk_container_get_children(GTK_CONTAINER(box));
  for (GList* part = parts; part; part = part->next)
    if (GTK_IS_BUTTON_BOX(part->data)) gtk_widget_set_no_show_all(GTK_WIDGET(part->data), TRUE);
  g_list_free(parts);

  Template t = {dialog, gtk_fixed_new(), kBaseX, kBaseY};
  gtk_widget_set_size_request(t.place, t.X(width), t.Y(height));
  gtk_box_pack_start(GTK_BOX(content), t.place, TRUE, TRUE, 0);
  return t;
}

// A group box: a frame with its title centred in its top edge, or no title.
void PutFrame(const Template& t, const char* title, int x, int y, int w, int h) {
  GtkWidget* frame = gtk_frame_new(title);
  if (title) gtk_frame_set_label_align(GTK_FRAME(frame), 0.5f, 0.5f);
  t.Put(frame, x, y, w, h);
}

// A push button that answers `response`; the default one is marked, and Enter in the dialog
// presses it.
GtkWidget* PutButton(const Template& t, const char* label, int response, bool isDefault, int x,
                     int y, int w, int h) {
  GtkWidget* button = gtk_button_new_with_label(label);
  g_object_set_data(G_OBJECT(button), "zelvo-response", GINT_TO_POINTER(response));
  g_signal_connect(button, "clicked", G_CALLBACK(+[](GtkButton* b, gpointer dialog) {
                     gtk_dialog_response(
                         GTK_DIALOG(dialog),
                         GPOINTER_TO_INT(g_object_get_data(G_OBJECT(b), "zelvo-response")));
                   }),
                   t.dialog);
  t.Put(button, x, y, w, h);
  if (isDefault) {
    gtk_widget_set_can_default(button, TRUE);
    gtk_window_set_default(GTK_WINDOW(t.dialog), button);
  }
  return button;
}

GtkWidget* Finished(const Template& t) {
  gtk_widget_show_all(gtk_dialog_get_content_area(GTK_DIALOG(t.dialog)));
  return t.dialog;
}

GtkWidget* NewAbout(GtkWidget* owner) {
  const Template t = NewTemplate(owner, TXT_ABOUT_CAPTION, 140, 82);
  // The icon at the owner's scale, each of its pixels a sharp square.
  cairo_surface_t* picture = GameIconAt(owner ? gtk_widget_get_scale_factor(owner) : 1);
  if (picture) {
    GtkWidget* icon = gtk_image_new_from_surface(picture);
    cairo_surface_destroy(picture);
    gtk_widget_set_halign(icon, GTK_ALIGN_START);
    gtk_widget_set_valign(icon, GTK_ALIGN_START);
    t.Put(icon, 14, 12, 21, 20);
  }
  t.Put(Label(TXT_ABOUT_VERSION, 0, GTK_JUSTIFY_LEFT), 46, 14, 57, 8);
  t.Put(Label(TXT_ABOUT_TEXT, 0, GTK_JUSTIFY_LEFT), 46, 25, 73, 26);
  PutButton(t, TXT_OK, GTK_RESPONSE_OK, true, 54, 55, 30, 13);
  PutFrame(t, nullptr, 4, 4, 130, 72);
  return Finished(t);
}

// Ranks, names and times in three columns, one row for each entry, in the places of the
// Windows program's three columns: a name wider than its column is cut, with an ellipsis,
// within its own row. A reader reads the frame's title, then row by row, each left to right,
// then OK: the controls are put in that order, and the grid's cells attached last to first,
// since a grid gives its children to a reader in the reverse of their attaching.
GtkWidget* NewResults(GtkWidget* owner) {
  const Template t = NewTemplate(owner, TXT_RESULTS_CAPTION, 131, 151);
  PutFrame(t, TXT_RESULTS_FRAME, 7, 7, 117, 137);
  ShownRow rows[kScoreCount];
  TableRows(rows);
  GtkWidget* grid = gtk_grid_new();
  gtk_widget_set_valign(grid, GTK_ALIGN_START);
  // Each column as wide as the template's, up to where the next begins.
  constexpr int kColumns[3][2] = {{14, 9}, {26, 70}, {98, 21}};
  for (int rank = kScoreCount - 1; rank >= 0; --rank) {
    const ShownRow& row = rows[rank];
    GtkWidget* cells[3] = {Label(row.rank, 1, GTK_JUSTIFY_RIGHT), Label(row.name, 0, GTK_JUSTIFY_LEFT),
                           Label(row.time, 1, GTK_JUSTIFY_RIGHT)};
    for (int col = 2; col >= 0; --col) {
      const int left = kColumns[col][0], width = kColumns[col][1];
      const int next = col < 2 ? kColumns[col + 1][0] : left + width;
      // A rank is always whole ("10." at the most). A cut cell asks for no more than its
      // column, so a long name leaves the dialog its size (a label's natural width is its
      // whole text's, the size the fixed place would ask for, unless its widest is bounded).
      if (col > 0) {
        gtk_label_set_ellipsize(GTK_LABEL(cells[col]), PANGO_ELLIPSIZE_END);
        gtk_label_set_max_width_chars(GTK_LABEL(cells[col]), 1);
      }
      gtk_widget_set_size_request(cells[col], t.X(left + width) - t.X(left), -1);
      gtk_widget_set_margin_end(cells[col], t.X(next) - t.X(left + width));
      gtk_grid_attach(GTK_GRID(grid), cells[col], col, rank, 1, 1);
    }
  }
  t.Put(grid, 14, 29, 105, 81);
  PutButton(t, TXT_OK, GTK_RESPONSE_OK, true, 41, 124, 50, 14);
  return Finished(t);
}

GtkWidget* NewVictory(GtkWidget* owner) {
  // Put in reading order: the text before its OK.
  const Template t = NewTemplate(owner, TXT_VICTORY_CAPTION, 186, 60);
  PutFrame(t, nullptr, 7, 7, 172, 46);
  t.Put(Label(TXT_VICTORY_TEXT, 0.5f, GTK_JUSTIFY_CENTER), 13, 17, 159, 11);
  PutButton(t, TXT_OK, GTK_RESPONSE_OK, true, 68, 31, 50, 14);
  return Finished(t);
}

// Where the name dialog keeps its entry box, for the code that reads it.
constexpr char kNameEntryKey[] = "zelvo-name-entry";

// OK is the default button: Enter in the box presses it. Put in reading order: the text, the
// box it labels, OK and Cancel.
GtkWidget* NewNameEntry(GtkWidget* owner) {
  const Template t = NewTemplate(owner, TXT_NAME_CAPTION, 186, 82);
  PutFrame(t, nullptr, 7, 7, 172, 68);
  GtkWidget* text = Label(TXT_NAME_TEXT, 0.5f, GTK_JUSTIFY_CENTER);
  gtk_label_set_line_wrap(GTK_LABEL(text), TRUE);
  t.Put(text, 12, 16, 161, 19);
  GtkWidget* entry = gtk_entry_new();
  // The one typing rule (KeptNameBytes, game/names.h): the entry takes the characters the game
  // keeps and no more, each a byte of the code page.
  gtk_entry_set_max_length(GTK_ENTRY(entry), kNameLength);
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_entry_set_width_chars(GTK_ENTRY(entry), 1);
  char shown[kShownNameSize];
  ShownLastName(shown);
  gtk_entry_set_text(GTK_ENTRY(entry), shown);
  t.Put(entry, 53, 37, 77, 14);
  // The text labels the box for a reader (though it has no mnemonic to press), and names it, in
  // one line.
  gtk_label_set_mnemonic_widget(GTK_LABEL(text), entry);
  gchar* name = g_strdelimit(g_strdup(TXT_NAME_TEXT), "\n", ' ');
  atk_object_set_name(gtk_widget_get_accessible(entry), name);
  g_free(name);
  PutButton(t, TXT_OK, GTK_RESPONSE_OK, true, 39, 54, 50, 14);
  PutButton(t, TXT_CANCEL, GTK_RESPONSE_CANCEL, false, 95, 54, 50, 14);
  g_object_set_data(G_OBJECT(t.dialog), kNameEntryKey, entry);
  // The player types at once: the focus in the box, the last name selected whole, so that
  // typing replaces it and Enter keeps it.
  gtk_widget_show_all(t.dialog);
  gtk_widget_grab_focus(entry);
  gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
  return t.dialog;
}

// The one message the game ever shows, over the name entry, which stays open: an empty name
// is refused. It is laid out as the Windows program's message box lays out its one line and
// OK, in pixels: 194 x 63 in all for this text, the line 12 across and 8 down, and under it
// OK, twice the line's height and twice that wide, 29 down and 74 across (the Windows box
// centres it on its outer width, borders and all); and centred, frame and all, on the name
// entry.
constexpr int kMessageWidth = 194, kMessageHeight = 63;
constexpr int kMessageTextLeft = 12, kMessageTextTop = 8, kMessageLineHeight = 13;
constexpr int kMessageButtonLeft = 74, kMessageButtonTop = 29;
constexpr int kMessageButtonWidth = 4 * kMessageLineHeight, kMessageButtonHeight = 2 * kMessageLineHeight;

void ShowEmptyNameMessage(GtkWidget* owner) {
  // 129 x 39 dialog units are 194 x 63 pixels.
  const Template t = NewTemplate(owner, kGameTitle, 129, 39);
  g_object_set_data(G_OBJECT(t.dialog), kRoundsRightKey, GINT_TO_POINTER(TRUE));
  AtkObject* accessible = gtk_widget_get_accessible(t.dialog);
  if (accessible) atk_object_set_role(accessible, ATK_ROLE_ALERT);
  gtk_widget_set_size_request(t.place, kMessageWidth, kMessageHeight);
  GtkWidget* text = Label(TXT_EMPTY_NAME, 0, GTK_JUSTIFY_LEFT);
  gtk_label_set_ellipsize(GTK_LABEL(text), PANGO_ELLIPSIZE_END);
  gtk_label_set_max_width_chars(GTK_LABEL(text), 1);
  gtk_widget_set_size_request(text, kMessageWidth - 2 * kMessageTextLeft, kMessageLineHeight);
  gtk_fixed_put(GTK_FIXED(t.place), text, kMessageTextLeft, kMessageTextTop);
  // The button as PutButton makes one, in pixels.
  GtkWidget* ok = PutButton(t, TXT_OK, GTK_RESPONSE_OK, true, 0, 0, 0, 0);
  gtk_widget_set_size_request(ok, kMessageButtonWidth, kMessageButtonHeight);
  gtk_fixed_move(GTK_FIXED(t.place), ok, kMessageButtonLeft, kMessageButtonTop);
  g_signal_connect(t.dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
  Finished(t);
  gtk_widget_grab_focus(ok);
  gtk_window_present(GTK_WINDOW(t.dialog));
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

bool AcceptName(const char* typed) { return EnterTypedName(typed) == NameEntered; }

void OpenVictory(GameWindow* window) {
  if (!MainWindowOpen()) return;
  Open(NewDialog(IDD_VICTORY, AsWidget(window)), G_CALLBACK(OnVictoryResponse), AsWidget(window));
}

void OpenNameEntry(GameWindow* window) {
  if (!MainWindowOpen()) return;
  Open(NewDialog(IDD_NAME, AsWidget(window)), G_CALLBACK(OnNameResponse), nullptr);
}
