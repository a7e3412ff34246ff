// The artifacts page; names where the artifact cards are created.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"

namespace ulvo {

class ArtifactPage : public Component {
    ULVO_COMPONENT(ArtifactPage)
public:
    Handle<GameObject> contentTransform;  // the list that holds the artifact cards

    static void DescribeFields(FieldList<ArtifactPage>& fields);

    // Staged start-up of the page for the number of artifacts owned; the roll controls join it
    // with the artifacts themselves.
    Task Init(int32_t artifactCount);
};

}  // namespace ulvo
