// Everything of the engine layer in one include.
#pragma once

#include "engine/Action.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Geometry.h"
#include "engine/JavaBridge.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/RefString.h"
#include "engine/RefVector.h"
#include "engine/RenderTarget.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
