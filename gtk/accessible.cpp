// The main window as screen readers see it (ATK, read through AT-SPI): an accessible object
// for each node of the game's description (game/accessibility.h), the five buttons, the
// timer, the board with its sixteen cells as a table, and a polite status line that says what
// the game announces. Names, descriptions and states are read from the game when asked; each
// change the game shows is told to the readers.
#include "gtk/accessible.h"

#include <gtk/gtk-a11y.h>

#include <initializer_list>

#include "game/accessibility.h"
#include "game/input.h"
#include "game/layout.h"
#include "gtk/game_window.h"

namespace {

// --- the nodes ---------------------------------------------------------------------------

// The node that says what the game announces, after the game's own nodes.
constexpr int kAnnouncementNode = kAccessibleNodeCount;

struct ZelvoNode {
  AtkObject parent;
  int node;
};
struct ZelvoNodeClass {
  AtkObjectClass parent;
};

GtkWidget* window;  // the main window the nodes belong to, null when none is open
NodePress press;    // what a reader's press of a node does
AtkObject* nodes[kAccessibleNodeCount + 1];
char announcement[kSaidTextSize];

int NodeOf(gpointer object) { return reinterpret_cast<ZelvoNode*>(object)->node; }

// Whether node `node` is a child of the window (the cells are the board's).
bool OnWindow(int node) { return node < kAccessibleFirstCell || node == kAnnouncementNode; }

// A text handed to a reader, kept with its object until the same is asked again.
const gchar* Kept(AtkObject* object, const char* key, const char* text) {
  g_object_set_data_full(G_OBJECT(object), key, g_strdup(text), g_free);
  return static_cast<const gchar*>(g_object_get_data(G_OBJECT(object), key));
}

const gchar* NodeName(AtkObject* object) {
  const int node = NodeOf(object);
  if (node == kAnnouncementNode) return announcement;
  return Kept(object, "zelvo-name", DescribeAccessible(node).name);
}

const gchar* NodeDescription(AtkObject* object) {
  const int node = NodeOf(object);
  if (node == kAnnouncementNode) return "";
  return Kept(object, "zelvo-description", DescribeAccessible(node).description);
}

AtkObject* RefNode(int node) {
  AtkObject* object = nodes[node];
  return object ? ATK_OBJECT(g_object_ref(object)) : nullptr;
}

gint NodeChildren(AtkObject* object) {
  return NodeOf(object) == kAccessibleBoard ? kAccessibleNodeCount - kAccessibleFirstCell : 0;
}

AtkObject* NodeChild(AtkObject* object, gint i) {
  if (NodeOf(object) != kAccessibleBoard || i < 0 || i >= NodeChildren(object)) return nullptr;
  return RefNode(kAccessibleFirstCell + i);
}

gint NodeIndexInParent(AtkObject* object) {
  const int node = NodeOf(object);
  if (node == kAnnouncementNode) return kAccessibleFirstCell;
  return node < kAccessibleFirstCell ? node : node - kAccessibleFirstCell;
}

AtkStateSet* NodeStates(AtkObject* object) {
  AtkStateSet* states = atk_state_set_new();
  if (!window) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  for (AtkStateType s : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE})
    atk_state_set_add_state(states, s);
  if (gtk_widget_get_mapped(window)) atk_state_set_add_state(states, ATK_STATE_SHOWING);
  const int node = NodeOf(object);
  if (node == kAnnouncementNode) return states;
  const AccessibleNode n = DescribeAccessible(node);
  if (n.focusable) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  if (n.focused && gtk_window_is_active(GTK_WINDOW(window)))
    atk_state_set_add_state(states, ATK_STATE_FOCUSED);
  if (n.role == AccessibleGrid) atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
  return states;
}

AtkAttributeSet* NodeAttributes(AtkObject* object) {
  if (NodeOf(object) != kAnnouncementNode) return nullptr;
  AtkAttributeSet* set = nullptr;
  for (const char* name : {"live", "container-live"}) {
    AtkAttribute* a = g_new(AtkAttribute, 1);
    a->name = g_strdup(name);
    a->value = g_strdup("polite");
    set = g_slist_append(set, a);
  }
  return set;
}

// Where the node is: its box in the window's pixels, from the window's origin on the screen.
void NodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                 AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  const int node = NodeOf(component);
  if (!window || node == kAnnouncementNode) return;
  const Rect box = DescribeAccessible(node).box;
  int left = 0, top = 0;
  GdkWindow* surface = gtk_widget_get_window(window);
  if (surface && coords == ATK_XY_SCREEN) gdk_window_get_origin(surface, &left, &top);
  *x = left + box.left;
  *y = top + box.top;
  *width = box.right - box.left;
  *height = box.bottom - box.top;
}

void InitComponent(gpointer interface, gpointer) {
  auto* iface = static_cast<AtkComponentIface*>(interface); iface->get_extents = NodeExtents; }

// --- the press action: a button's click, a cell's slide ----------------------------------

bool Pressable(int node) {
  const AccessibleNode n = DescribeAccessible(node);
  return n.role == AccessibleButton || n.role == AccessibleCell;
}

gint ActionCount(AtkAction* action) { return Pressable(NodeOf(action)) ? 1 : 0; }

// Pressed when the reader's call has returned, as a click is handled in the main loop.
gboolean PressLater(gpointer data) {
  if (window && press) press(window, GPOINTER_TO_INT(data));
  return G_SOURCE_REMOVE;
}

gboolean DoAction(AtkAction* action, gint i) {
  if (i != 0 || !window || !Pressable(NodeOf(action))) return FALSE;
  g_idle_add(PressLater, GINT_TO_POINTER(NodeOf(action)));
  return TRUE;
}

const gchar* ActionName(AtkAction* action, gint i) {
  return i == 0 && Pressable(NodeOf(action)) ? "click" : nullptr;
}

const gchar* ActionKeys(AtkAction* action, gint i) {
  if (i != 0) return nullptr;
  return DescribeAccessible(NodeOf(action)).button == NewGameButton ? "F2" : nullptr;
}

void InitAction(gpointer interface, gpointer) {
  auto* iface = static_cast<AtkActionIface*>(interface);
  iface->get_n_actions = ActionCount;
  iface->do_action = DoAction;
  iface->get_name = ActionName;
  iface->get_keybinding = ActionKeys;
}

// --- the board as a table ------------------------------------------------------------------

gint TableRows(AtkTable*) { return kBoardSize; }
gint TableColumns(AtkTable*) { return kBoardSize; }
AtkObject* TableCell(AtkTable*, gint row, gint col) {
  if (row < 0 || row >= kBoardSize || col < 0 || col >= kBoardSize) return nullptr;
  return RefNode(AccessibleCellNode(col, row));
}
gint TableIndexAt(AtkTable*, gint row, gint col) { return row * kBoardSize + col; }
gint TableRowOf(AtkTable*, gint index) { return index / kBoardSize; }
gint TableColumnOf(AtkTable*, gint index) { return index % kBoardSize; }

void InitTable(gpointer interface, gpointer) {
  auto* iface = static_cast<AtkTableIface*>(interface);
  iface->get_n_rows = TableRows;
  iface->get_n_columns = TableColumns;
  iface->ref_at = TableCell;
  iface->get_index_at = TableIndexAt;
  iface->get_row_at_index = TableRowOf;
  iface->get_column_at_index = TableColumnOf;
}

void InitNodeClass(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = NodeName;
  atk->get_description = NodeDescription;
  atk->get_n_children = NodeChildren;
  atk->ref_child = NodeChild;
  atk->get_index_in_parent = NodeIndexInParent;
  atk->ref_state_set = NodeStates;
  atk->get_attributes = NodeAttributes;
}

GType NodeType() {
  static GType type = 0;
  if (type) return type;
  const GTypeInfo info = {sizeof(ZelvoNodeClass), nullptr, nullptr, InitNodeClass, nullptr,
                          nullptr, sizeof(ZelvoNode), 0, nullptr, nullptr};
  type = g_type_register_static(ATK_TYPE_OBJECT, "ZelvoAccessibleNode", &info, GTypeFlags(0));
  const GInterfaceInfo component = {InitComponent, nullptr,
                                    nullptr};
  const GInterfaceInfo action = {InitAction, nullptr,
                                 nullptr};
  g_type_add_interface_static(type, ATK_TYPE_COMPONENT, &component);
  g_type_add_interface_static(type, ATK_TYPE_ACTION, &action);
  return type;
}

// The board: a node that is also a table of its cells.
GType BoardType() {
  static GType type = 0;
  if (type) return type;
  const GTypeInfo info = {sizeof(ZelvoNodeClass), nullptr, nullptr, nullptr, nullptr,
                          nullptr, sizeof(ZelvoNode), 0, nullptr, nullptr};
  type = g_type_register_static(NodeType(), "ZelvoAccessibleBoard", &info, GTypeFlags(0));
  const GInterfaceInfo table = {InitTable, nullptr, nullptr};
  g_type_add_interface_static(type, ATK_TYPE_TABLE, &table);
  return type;
}

AtkRole RoleOf(int node) {
  if (node == kAnnouncementNode) return ATK_ROLE_STATUSBAR;
  switch (DescribeAccessible(node).role) {
    case AccessibleButton:
      return ATK_ROLE_PUSH_BUTTON;
    case AccessibleTimer:
      return ATK_ROLE_LABEL;
    case AccessibleGrid:
      return ATK_ROLE_TABLE;
    case AccessibleCell:
      return ATK_ROLE_TABLE_CELL;
  }
  return ATK_ROLE_UNKNOWN;
}

// --- the window's own accessible object, with the nodes as its children --------------------

AtkObjectClass* windowAccessibleParent;

gint WindowChildren(AtkObject* object) {
  return windowAccessibleParent->get_n_children(object) + kAccessibleFirstCell + 1;
}

AtkObject* WindowChild(AtkObject* object, gint i) {
  const gint own = windowAccessibleParent->get_n_children(object);
  if (i < own) return windowAccessibleParent->ref_child(object, i);
  i -= own;
  if (i < kAccessibleFirstCell) return RefNode(i);
  return i == kAccessibleFirstCell ? RefNode(kAnnouncementNode) : nullptr;
}

void InitWindowAccessibleClass(gpointer klass, gpointer) {
  windowAccessibleParent = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
  ATK_OBJECT_CLASS(klass)->get_n_children = WindowChildren;
  ATK_OBJECT_CLASS(klass)->ref_child = WindowChild;
}

// A subclass of `parent` that adds no fields, only what `init` sets in its class.
GType SubclassOf(GType parent, const char* name, GClassInitFunc init) {
  GTypeQuery query;
  g_type_query(parent, &query);
  const GTypeInfo info = {static_cast<guint16>(query.class_size), nullptr, nullptr, init,
                          nullptr, nullptr, static_cast<guint16>(query.instance_size), 0, nullptr,
                          nullptr};
  return g_type_register_static(parent, name, &info, GTypeFlags(0));
}

GType WindowAccessibleType() {
  static const GType type =
      SubclassOf(GTK_TYPE_WINDOW_ACCESSIBLE, "ZelvoWindowAccessible", InitWindowAccessibleClass);
  return type;
}

void InitWindowClass(gpointer klass, gpointer) {
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), WindowAccessibleType());
}

// The focus moved among the buttons and the board.
void TellFocus() {
  if (!window) return;
  const int focus = FocusedNode();
  for (int node : {0, 1, 2, 3, 4, kAccessibleBoard})
    if (nodes[node]) atk_object_notify_state_change(nodes[node], ATK_STATE_FOCUSED, node == focus);
}

void FreeNodes() {
  window = nullptr;
  for (AtkObject*& object : nodes) {
    if (!object) continue;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(object);
    object = nullptr;
  }
}

// The main window the nodes were made for is gone (unless a later one has taken them).
void ForgetNodes(gpointer made, GObject*) {
  if (made == window) FreeNodes();
}

void Renamed(int node) {
  AtkObject* object = nodes[node];
  if (!object) return;
  g_object_notify(G_OBJECT(object), "accessible-name");
  g_object_notify(G_OBJECT(object), "accessible-description");
}

}  // namespace

GType MainWindowType() {
  static const GType type = SubclassOf(GTK_TYPE_WINDOW, "ZelvoMainWindow", InitWindowClass);
  return type;
}

void MakeAccessibleNodes(GtkWidget* main, NodePress onPress) {
  // A window made while another is open (never in the game) takes the nodes over.
  FreeNodes();
  window = main;
  press = onPress;
  AtkObject* parent = gtk_widget_get_accessible(main);
  for (int node = 0; node <= kAnnouncementNode; ++node) {
    AtkObject* object =
        ATK_OBJECT(g_object_new(node == kAccessibleBoard ? BoardType() : NodeType(), nullptr));
    reinterpret_cast<ZelvoNode*>(object)->node = node;
    atk_object_set_role(object, RoleOf(node));
    nodes[node] = object;
  }
  for (int node = 0; node <= kAnnouncementNode; ++node)
    atk_object_set_parent(nodes[node], OnWindow(node) ? parent : nodes[kAccessibleBoard]);
  announcement[0] = '\0';
  g_object_weak_ref(G_OBJECT(main), ForgetNodes, main);
}

void TellNativeReaders(GameWindow*, const SceneChange& change) {
  int changed[kAccessibleNodeCount];
  const int count = NodesChangedBy(change, changed);
  for (int i = 0; i < count; ++i) {
    // The timer's text is read when asked: a reader is not told of it every second.
    if (changed[i] != kAccessibleTimer) Renamed(changed[i]);
  }
  if (change.kind == FocusChange) TellFocus();
}

void AnnounceToReaders(GameWindow*, const char* text) {
  g_strlcpy(announcement, text, sizeof announcement);
  if (nodes[kAnnouncementNode]) Renamed(kAnnouncementNode);
}
