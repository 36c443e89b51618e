// The camera's and the light's angles, the camera presets, the orbit drag
// and the levels shown.
#include "app/camera/view_camera.h"

#include "app/command_ids.h"

namespace {

std::int32_t TurnedAzimuth(std::int32_t azimuth, std::int32_t delta) {
    std::int32_t turned = static_cast<std::int32_t>((static_cast<std::int64_t>(azimuth) + delta) % 360);
    if (turned < 0) {
        turned += 360;
    }
    return turned;
}

// Degrees of turn for pixels dragged across a view width pixels wide: a drag
// across the whole view turns the camera once around.
std::int32_t DragDegrees(std::int32_t pixels, std::int32_t width) { return RoundToNearestInt(pixels * 360.0 / width); }

struct CameraPreset {
    std::uint32_t command;
    ViewAngles camera;
};

// Seen from the front (azimuth 0, looking toward +y), the model's +x side
// is on the right: the camera looks at it from azimuth 270, and at the -x
// side, the left, from 90.
constexpr CameraPreset cameraPresets[] = {
    {CommandPresetFront, {0, 15}}, {CommandPresetRight, {270, 15}}, {CommandPresetBack, {180, 15}},
    {CommandPresetLeft, {90, 15}}, {CommandPresetTop, {0, 90}},     {CommandPresetStart, StartCamera},
};

bool SameAngles(const ViewAngles& a, const ViewAngles& b) {
    return a.azimuth == b.azimuth && a.elevation == b.elevation;
}

}  // namespace

ViewAngles OrbitAngles(const ViewAngles& from, gfx::Point start, gfx::Point point, std::int32_t width) {
    if (width < 1) {
        return from;
    }
    const std::int64_t azimuth =
        (static_cast<std::int64_t>(from.azimuth) + DragDegrees(point.x - start.x, width)) % 360;
    std::int64_t elevation = static_cast<std::int64_t>(from.elevation) + DragDegrees(point.y - start.y, width);
    elevation = elevation < 0 ? 0 : (elevation > 90 ? 90 : elevation);
    return ViewAngles{static_cast<std::int32_t>(azimuth < 0 ? azimuth + 360 : azimuth),
                      static_cast<std::int32_t>(elevation)};
}

void ViewCamera::SetAngles(const ViewAngles& camera, const ViewAngles& light) {
    camera_ = camera;
    light_ = light;
}

DirtyFlags ViewCamera::ChangeElevation(AnglesOf which, std::int32_t delta) {
    ViewAngles& angles = which == AnglesOf::Light ? light_ : camera_;
    std::int64_t elevation = static_cast<std::int64_t>(angles.elevation) + delta;
    if (elevation < 0) {
        elevation = 0;
    } else if (elevation > 90) {
        elevation = 90;
    }
    if (elevation == angles.elevation) {
        return 0;
    }
    angles.elevation = static_cast<std::int32_t>(elevation);
    return which == AnglesOf::Light ? LightChanges : CameraChanges;
}

DirtyFlags ViewCamera::ChangeAzimuth(AnglesOf which, std::int32_t delta) {
    const std::int32_t lightAzimuth = TurnedAzimuth(light_.azimuth, delta);
    if (which == AnglesOf::Light) {
        if (lightAzimuth == light_.azimuth) {
            return 0;
        }
        light_.azimuth = lightAzimuth;
        return LightChanges;
    }
    // The light turns with the camera, so that it keeps its direction
    // relative to the view.
    const std::int32_t cameraAzimuth = TurnedAzimuth(camera_.azimuth, delta);
    if (cameraAzimuth == camera_.azimuth && lightAzimuth == light_.azimuth) {
        return 0;
    }
    camera_.azimuth = cameraAzimuth;
    light_.azimuth = lightAzimuth;
    return CameraChanges;
}

DirtyFlags ViewCamera::TurnCameraTo(const ViewAngles& angles) {
    if (SameAngles(angles, camera_)) {
        return 0;
    }
    light_.azimuth = TurnedAzimuth(light_.azimuth, angles.azimuth - camera_.azimuth);
    camera_ = angles;
    return CameraChanges;
}

DirtyFlags ViewCamera::TurnToPreset(std::uint32_t command) {
    for (const CameraPreset& preset : cameraPresets) {
        if (preset.command != command) continue;
        DirtyFlags changes = TurnCameraTo(preset.camera);
        if (command == CommandPresetStart && !SameAngles(light_, StartLight)) {
            light_ = StartLight;
            changes = CameraChanges;
        }
        return changes;
    }
    return 0;
}

DirtyFlags ViewCamera::Orbit(const Gesture& gesture, std::int32_t viewWidth) {
    switch (gesture.kind) {
    case GestureKind::DragStart:
        orbitFrom_ = camera_;
        return TurnCameraTo(OrbitAngles(orbitFrom_, gesture.start, gesture.point, viewWidth));
    case GestureKind::DragMove:
    case GestureKind::DragEnd:
        return TurnCameraTo(OrbitAngles(orbitFrom_, gesture.start, gesture.point, viewWidth));
    default:  // a cancelled drag keeps the turn it made
        return 0;
    }
}

DirtyFlags ViewCamera::CutAway(const Model& store) { return shown_.CutAway(store) ? CursorChanges : 0; }

DirtyFlags ViewCamera::ShowMore(const Model& store) { return shown_.ShowMore(store) ? CursorChanges : 0; }

DirtyFlags ViewCamera::ShowAll() { return shown_.ShowAll() ? CursorChanges : 0; }
