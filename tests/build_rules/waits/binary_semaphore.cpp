std::binary_semaphore ready{0};
