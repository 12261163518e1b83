#pragma once
// Thalune's input hooks. They only store what the next frame needs, so
// several events between two frames leave just the last state behind.
// Included once, by the application unit.

#include "thalune_ovrantApp.h"

inline void Thalune::keyDown(kit::app::KeyEvent event) {
  // The code names the key's place on the keyboard, whatever the modifiers.
  switch (event.getCode()) {
    case kit::app::KeyEvent::KEY_i:
      mShowBuffer = !mShowBuffer;
      break;
    case kit::app::KeyEvent::KEY_q:
      quit();
      break;
    default:
      break;
  }
}

inline void Thalune::mouseDown(kit::app::MouseEvent event) {
  mMouseDown = true;
  // A press without motion still drops at the press position.
  mouseDrag(event);
}

inline void Thalune::mouseDrag(kit::app::MouseEvent event) { mMousePos = event.getPos(); }

inline void Thalune::mouseUp(kit::app::MouseEvent) { mMouseDown = false; }

inline void Thalune::mouseMove(kit::app::MouseEvent event) { mMousePos = event.getPos(); }
