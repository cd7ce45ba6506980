/*
 * Builds the frustum from the device's current view and projection, so set those first.
 */
#include "engine/math/frustum.h"
#include "engine/render/draw.h"

void CFrustum::Calculate() {
  CMatrix4 view, projection;
  GetViewMatrix(&view);
  GetProjectionMatrix(&projection);
  SetFromMatrices(view, projection);
}
