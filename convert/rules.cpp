// Placeholder: the rule engine comes here.
