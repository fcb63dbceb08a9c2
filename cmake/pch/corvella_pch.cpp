// Nothing to compile: this target only exists to make the shared precompiled header.
