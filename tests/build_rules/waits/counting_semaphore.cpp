std::counting_semaphore<4> slots{4};
