"""A stand-in for the web service that Tovix signs in to, for tests and local trials."""
