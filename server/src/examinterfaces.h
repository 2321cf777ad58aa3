// The question bank: papers, catalogues, questions, answer logging and error books.
#pragma once

namespace demo {

class InterfaceRegistry;

class ExamInterfaces {
  public:
    static void Register(InterfaceRegistry& registry);
};

}  // namespace demo
