// The one operation of pooled objects: reset themselves each time the pool hands them out.
#pragma once

namespace ulvo {

class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnStart() = 0;
};

}  // namespace ulvo
