#pragma once

namespace corvella::backend {

struct BackendContext;

// Groups writes: commits them together and only then tells realtime; rolls back when not committed.
class WriteTransaction
{
public:
    explicit WriteTransaction(BackendContext *context);
    ~WriteTransaction();
    void commit();

private:
    BackendContext *m_context;
    bool m_done = false;
};

} // namespace corvella::backend
