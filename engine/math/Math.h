#pragma once
// Everything in engine/math at once.
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Perlin.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
