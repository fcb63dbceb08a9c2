// Holds nothing: the libraries of the layering test project are only configured, never built.
