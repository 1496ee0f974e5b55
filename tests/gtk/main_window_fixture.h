// The native front end's tests in their own process: the toolkit on the test display with the
// skin loaded once, and for each test a fresh main window, shown and mapped, closed after it.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "game/globals.h"
#include "gtk/main_window.h"
#include "gtk/skin.h"

// Runs the toolkit until no event is pending.
inline void Drain() {
  while (gtk_events_pending()) gtk_main_iteration();
}

class MainWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display (run under xvfb-run)";
    ASSERT_TRUE(LoadSkin());
  }

  void SetUp() override {
    ResetGlobals();
    window_ = CreateMainWindow();
    gtk_widget_show(window_);
    while (!gtk_widget_get_mapped(window_)) gtk_main_iteration();
  }

  void TearDown() override {
    CloseMainWindow(window_);
    Drain();
  }

  GtkWidget* window_ = nullptr;
};
