// Rectangle arithmetic. Left and top edges belong to a rectangle, right and
// bottom edges do not.
#include <algorithm>

#include "window_internal.h"

using namespace win16;

extern "C" {

BOOL WINAPI PtInRect(LPCRECT rect, POINT pt) {
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top && pt.y < rect->bottom;
}

void WINAPI SetRect(LPRECT rect, INT16 left, INT16 top, INT16 right, INT16 bottom) {
  if (rect) *rect = {left, top, right, bottom};
}

void WINAPI OffsetRect(LPRECT rect, INT16 dx, INT16 dy) {
  if (!rect) return;
  *rect = {Clamp16(rect->left + dx), Clamp16(rect->top + dy), Clamp16(rect->right + dx), Clamp16(rect->bottom + dy)};
}

void WINAPI InflateRect(LPRECT rect, INT16 dx, INT16 dy) {
  if (!rect) return;
  *rect = {Clamp16(rect->left - dx), Clamp16(rect->top - dy), Clamp16(rect->right + dx), Clamp16(rect->bottom + dy)};
}

BOOL WINAPI IsRectEmpty(LPCRECT rect) { return !rect || rect->right <= rect->left || rect->bottom <= rect->top; }

void WINAPI CopyRect(LPRECT dst, LPCRECT src) {
  if (dst && src) *dst = *src;
}

BOOL WINAPI IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
  if (!dst) return FALSE;
  RECT r{};
  if (a && b) {
    r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  }
  if (IsRectEmpty(&r)) r = {};
  *dst = r;
  return !IsRectEmpty(&r);
}

}  // extern "C"
